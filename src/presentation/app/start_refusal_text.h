#pragma once

#include "core/l10n/app_localizations.h"
#include "presentation/app/single_store_run.h"

#include <QLocale>
#include <QString>

/// The words of a start that ends without opening the store: why, where, and what to do.
QString startRefusalText(SingleStoreRun::Start why, const SingleStoreRun::Refusal& refusal,
                         const AppLocalizations& texts, const QLocale& locale);
