#pragma once

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QTranslator>

#include <memory>

class QQmlEngine;

/// Keeps the toolkit's own texts (standard buttons, dialogs, date pickers) in the interface
/// language: installs the matching qtbase translation, makes the locale the default one and
/// re-evaluates the engine's translated bindings. English needs no file.
class ToolkitTranslator : public QObject {
    Q_OBJECT
public:
    explicit ToolkitTranslator(QObject* parent = nullptr);
    ~ToolkitTranslator() override;

    void setEngine(QQmlEngine* engine);
    /// Switches to the locale's language; false when its translation could not be loaded (the
    /// toolkit then shows its English texts).
    bool apply(const QLocale& locale);

    /// The folder the translations are read from (the Qt installation's own).
    static QString translationsPath();

private:
    std::unique_ptr<QTranslator> m_translator;
    QPointer<QQmlEngine> m_engine;
};
