#pragma once

#include <QString>

#include <exception>
#include <optional>

/// The application's own failure: a fixed English sentence saying what failed and, when there
/// is one, the text of the caught cause.
class AppException : public std::exception {
public:
    explicit AppException(QString message, std::optional<QString> details = std::nullopt);

    const QString& message() const { return m_message; }
    const std::optional<QString>& details() const { return m_details; }

    /// "AppException: <message>", followed by " (<details>)" when there is a cause.
    QString toString() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    std::optional<QString> m_details;
    QByteArray m_what;
};

/// Raised by the local store and by the repositories that wrap its failures.
class AppDatabaseException : public AppException {
public:
    using AppException::AppException;
};

/// Raised by the account stores; its message is the text shown to the user.
class AppAuthException : public AppException {
public:
    using AppException::AppException;
};

/// Raised by an operation refused because the records it would work from are held in memory
/// only: the store converted them in a currency switch and reading them again failed. Its
/// details are the failure of that read; a screen tells the user the amounts could not be read
/// again.
class StaleRecordsException : public AppException {
public:
    using AppException::AppException;
};

/// Raised by the row store when it refuses to change the figures of a row, or to delete it,
/// because the row as stored is covered by a certificate, whatever the caller took it for. The
/// certificate's key names the certificate in the message a screen shows.
class CertifiedRowException : public AppException {
public:
    CertifiedRowException(const QString& rowId, qint64 salId);

    qint64 salId() const { return m_salId; }

private:
    qint64 m_salId;
};

/// Raised by a closing refused because the measurements as stored are not worth what the
/// caller was shown: another program changed them meanwhile. Nothing was stored.
class ChangedRowsException : public AppException {
public:
    using AppException::AppException;
};

/// The text of any caught failure, for the details of an AppException that wraps it.
QString describeException(const std::exception_ptr& error);

/// The sentence a screen shows for a failure: an AppException's own message (without its
/// cause), another exception's text, or "" when it has none.
QString failureMessage(const std::exception_ptr& error);
