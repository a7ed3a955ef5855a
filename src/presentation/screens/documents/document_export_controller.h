#pragma once

#include "core/l10n/app_localizations.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqml.h>
#include <qcoro/qcorotask.h>

#include <functional>

class AppContainer;

/// What the screens that export a document share: the view the messages belong to, the one
/// export that may run at a time, and the write and report of the written PDF.
class DocumentExportController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    /// The view whose messages these are; none shows once it has left the window.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
    /// An export runs: another cannot start.
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)
public:
    explicit DocumentExportController(AppContainer& container, QObject* parent = nullptr);

    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);
    bool exporting() const { return m_exporting; }

    /// The texts of the interface language.
    AppLocalizations texts() const;

signals:
    void contextChanged();
    void exportingChanged();

protected:
    using Generate = std::function<QCoro::Task<QByteArray>()>;

    /// Builds the bytes, writes them in the documents folder under `fileName` and reports them
    /// for 5 seconds, with the "Print / Save" action that opens the file when `openAction`.
    /// Gives whether the file was written; a failure shows in red. The file is written even
    /// when the screen closed meanwhile, but then nothing shows. False at once while another
    /// export runs.
    QCoro::Task<bool> runExport(Generate generate, QString fileName, bool openAction);

    void showMessage(const QString& message) const;

    AppContainer& container() const { return m_container; }

private:
    AppContainer& m_container;
    QPointer<QQuickItem> m_context;
    bool m_exporting = false;
};
