#pragma once

// Header only: it needs Qt Quick, which only the view tests link.

#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/theme/app_theme.h"
#include "support/contrast_audit.h"
#include "support/root_window_driver.h"
#include "support/test_ceilings.h"
#include "support/view_shots.h"

#include <QColor>
#include <QList>
#include <QQuickItem>
#include <QString>
#include <QStringList>

/// The fills a dialog's title area draws of its own: none where the title stands on the
/// dialog's surface, as in the application's other dialogs.
inline QStringList titleFills(QObject* dialog) {
    QStringList fills;
    QList<QQuickItem*> items{dialog->property("header").value<QQuickItem*>()};
    while (!items.isEmpty()) {
        QQuickItem* item = items.takeLast();
        if (item != nullptr && item->isVisible()) {
            const QColor fill = item->property("color").value<QColor>();
            if (item->inherits("QQuickRectangle") && fill.alpha() > 0) {
                fills << fill.name(QColor::HexArgb);
            }
            items += item->childItems();
        }
    }
    return fills;
}

/// A dialog's texts read as a user meets them, state by state: each `look` pictures the window
/// (on request) once the dialog has opened and keeps the texts too faint for where they stand
/// in either theme, marked with the state's name; `allRead` lists them.
class DialogReading {
public:
    DialogReading(RootWindowDriver& ui, ThemeModeNotifier& mode, QString dialog)
        : m_ui(ui)
        , m_mode(mode)
        , m_dialog(std::move(dialog)) {}

    void look(const QString& name) {
        // Past the dialog's opening transition, which draws every text faint.
        QVERIFY(RootWindowDriver::waitAtRest(m_ui.find(m_dialog)));
        ViewShots::save(m_ui, name);
        for (const QString& fault : ContrastAudit::faultsInBothThemes(m_mode, m_ui.window())) {
            m_faint << name + QStringLiteral(": ") + fault;
        }
        // The reading ends in the light theme: pictures asked for in dark go on in dark.
        if (ViewShots::dark()) {
            m_mode.setDark();
            QVERIFY(waitUntil(
                [&] { return m_ui.window()->color() == AppTheme::darkTheme().scaffold; }));
        }
    }

    /// Whether every text looked at read well enough; those that did not are listed.
    bool allRead() const {
        for (const QString& fault : m_faint) {
            qInfo().noquote() << fault;
        }
        return m_faint.isEmpty();
    }

private:
    RootWindowDriver& m_ui;
    ThemeModeNotifier& m_mode;
    QString m_dialog;
    QStringList m_faint;
};
