/*
 * Words the message for a start that ends without opening the store. startRefusalText picks a
 * translated template by outcome and fills its placeholders from the refusal; where a path is
 * concerned, reasonText first turns the system's error number into words.
 */
#include "presentation/app/start_refusal_text.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

// The system's refusal in the user's words; an error seldom met keeps the system's own.
QString reasonText(int error, const AppLocalizations& texts) {
    // std::errc values equal the errno numbers, for example permission_denied and EACCES, so a
    // cast is enough; a number without a case falls to the default.
    switch (static_cast<std::errc>(error)) {
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted:
        return texts.lookup(u"startReasonNoPermission");
    case std::errc::read_only_file_system:
        return texts.lookup(u"startReasonReadOnlyDisk");
    case std::errc::no_space_on_device:
        return texts.lookup(u"startReasonDiskFull");
    // Reached when a folder with files in it lies at the lock's path, which removeLeftover reports
    // as ENOTEMPTY.
    case std::errc::directory_not_empty:
        return texts.lookup(u"startReasonFolderNotEmpty");
    default:
        break;
    }
#ifdef EDQUOT
    // EDQUOT has no std::errc name and is not defined on every platform, hence the separate test;
    // a used-up quota reads like a full disk.
    if (error == EDQUOT) {
        return texts.lookup(u"startReasonDiskFull");
    }
#endif
    return AppLocalizations::fill(texts.lookup(u"startReasonSystem"),
                                  {{u"{error}", QString::fromLocal8Bit(std::strerror(error))}});
}

} // namespace

QString startRefusalText(SingleStoreRun::Start why, const SingleStoreRun::Refusal& refusal,
                         const AppLocalizations& texts, const QLocale& locale) {
    // Without a known holder the time is invalid and this text is empty; the outcomes that name no
    // holder ignore it.
    const QString since = locale.toString(refusal.holder.since.toLocalTime(), QLocale::ShortFormat);
    switch (why) {
    case SingleStoreRun::Start::noAnswer:
        return AppLocalizations::fill(texts.lookup(u"anotherCopyNoAnswer"), {{u"{since}", since}});
    case SingleStoreRun::Start::openElsewhere:
        return AppLocalizations::fill(texts.lookup(u"anotherCopyOnHost"),
                                      {{u"{host}", refusal.holder.host}, {u"{since}", since}});
    case SingleStoreRun::Start::lockInTheWay:
        return AppLocalizations::fill(
            texts.lookup(u"lockFileInTheWay"),
            {{u"{file}", refusal.path}, {u"{reason}", reasonText(refusal.error, texts)}});
    case SingleStoreRun::Start::notWritable:
        return AppLocalizations::fill(
            texts.lookup(u"storeNotWritable"),
            {{u"{path}", refusal.path}, {u"{reason}", reasonText(refusal.error, texts)}});
    // Neither outcome is a refusal, so the text stays empty. Naming them instead of writing a
    // default lets the compiler warn about an outcome added later.
    case SingleStoreRun::Start::first:
    case SingleStoreRun::Start::handedOver:
        break;
    }
    return {};
}
