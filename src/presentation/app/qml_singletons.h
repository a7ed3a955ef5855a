#pragma once

#include "presentation/app/container_singleton.h"
#include "presentation/providers/translation_map.h"
#include "presentation/widgets/common/snack_bar_helper.h"

// What the views reach of the run's container, each under its QML name.
QB_CONTAINER_SINGLETON(AppContainer, AppContainer, container)
QB_CONTAINER_SINGLETON(TranslationMap, Tr, &container->translationMapProvider())
QB_CONTAINER_SINGLETON(SnackBarHelper, SnackBarHelper, &container->snackBarHelperProvider())
