# Precompiled headers. A cold build spends most of its time parsing the same Qt, QCoro and
# standard headers in every file: each library precompiles the ones its files share, and the
# tests (one executable per class, a file or two each) share one precompiled header per group
# of tests that are built with the same flags.
option(QB_PRECOMPILED_HEADERS "Precompile the shared Qt headers of the libraries and tests" ON)

set(QB_PCH_CORE
    <QObject> <QString> <QStringList> <QList> <QHash> <QMap> <QSet> <QVariant> <QDateTime>
    <QDir> <QFile> <QJsonArray> <QJsonDocument> <QJsonObject> <QPointer> <QTimer> <QUuid>
    <QFuture> <QtConcurrent/QtConcurrentRun> <qcoro/qcorotask.h> <qcoro/qcorofuture.h>
    <algorithm> <functional> <memory> <optional> <stdexcept> <utility> <vector>)
set(QB_PCH_DATA ${QB_PCH_CORE} <SQLiteCpp/Database.h> <SQLiteCpp/Statement.h>
    <SQLiteCpp/Transaction.h>)
set(QB_PCH_GUI ${QB_PCH_CORE} <QColor> <QImage>)
set(QB_PCH_QUICK ${QB_PCH_GUI} <QAbstractListModel> <QQmlEngine> <QtQml/qqml.h> <QQuickItem>
    <QQuickWindow>)
set(QB_PCH_TEST <QtTest> <QSignalSpy>)

if(QB_PRECOMPILED_HEADERS)
    # A precompiled header that does not fit a file's flags is silently ignored otherwise.
    add_compile_options(-Winvalid-pch)
endif()

# Precompiles the given headers for the target's own files.
function(qb_precompile target)
    if(QB_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# Gives the target the precompiled header of the group of targets that link exactly `links`
# and carry the same definitions: the first target of a group builds it, in an object library
# of its own, and every other member reuses it.
function(qb_share_precompiled target group headers links definitions)
    if(NOT QB_PRECOMPILED_HEADERS)
        return()
    endif()
    string(MD5 key "${links}|${definitions}|${headers}")
    set(host "qb_pch_${group}_${key}")
    string(SUBSTRING "${host}" 0 40 host)
    if(NOT TARGET ${host})
        set(stub "${CMAKE_CURRENT_BINARY_DIR}/${host}.cpp")
        file(CONFIGURE OUTPUT "${stub}" CONTENT "// Host of a shared precompiled header.\n")
        add_library(${host} OBJECT "${stub}")
        set_target_properties(${host} PROPERTIES AUTOMOC OFF)
        target_link_libraries(${host} PRIVATE ${links})
        target_compile_definitions(${host} PRIVATE ${definitions})
        target_precompile_headers(${host} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
    # A sharer's own source includes its moc output, which leaves the generated moc file of the
    # target empty: with the header it took seconds to compile nothing, without it none.
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
