/*
 * Turns a text key into the words of one language. of() picks a compiled-in map for a language
 * code, and the named methods each pass one fixed key to lookup(), which reads that map and
 * returns a QString. count() and fill() serve texts that carry a number or other values. An object
 * holds just a pointer to its map and a flag for how the language counts none, so copies share the
 * map and nothing here changes it. Strings already fetched do not follow a change of language: a
 * view has to take a new object from of() and ask again.
 */
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

/// The user-interface texts of one language. Cheap to copy: it only refers to one of the
/// compiled-in language maps. A key the map lacks reads as "[key]" so a gap shows on screen
/// instead of an empty label.
class AppLocalizations {
public:
    using LanguageMap = QHash<QStringView, QStringView>;

    /// The texts for a language code ("fr", "en", "it", compared exactly); English for any
    /// other code.
    static AppLocalizations of(const QString& code);

    /// Every key of the table, in table order.
    static const QStringList& keys();

    /// The text of a key, or "[key]" when this language has no such key.
    QString lookup(QStringView key) const;

    /// Whether this language has a text for the key.
    bool contains(QStringView key) const;

    /// For views that show a text with placeholders: every "{name}" in the text is replaced by
    /// its value, in the order given, without looking at what a value itself contains.
    static QString fill(QString text,
                        std::initializer_list<std::pair<QStringView, QString>> values);

    /// A count with its words in the form the language gives the number: the text of key + "One"
    /// for a single thing (in French also for none), of key + "Many" otherwise, with "{n}"
    /// replaced by the number.
    QString count(QStringView key, qsizetype n) const;

    // Compares the addresses of the maps, not their contents, so the cost does not grow with the
    // number of texts, and two maps with equal texts at different addresses count as different.
    // The flag is left out, which holds as long as a given map is paired with the same flag each
    // time. Under C++20 rules a != b is derived from this too, so a view can test whether the
    // language really changed before it rebuilds its labels.
    friend bool operator==(const AppLocalizations& a, const AppLocalizations& b) {
        return a.m_map == b.m_map;
    }

    // The compiler checks the method name at the call but not the key inside: a slip such as
    // u"appTitel" would still compile and show on screen as "[appTitel]". The u prefix makes the
    // literal UTF-16, which a QStringView can point to without conversion or allocation. The map
    // is searched again on each call, so a loop that needs one text many times can keep the
    // QString.
    QString appTitle() const { return lookup(u"appTitle"); }
    QString appSubtitle() const { return lookup(u"appSubtitle"); }
    QString createNewConfig() const { return lookup(u"createNewConfig"); }
    QString continuePending() const { return lookup(u"continuePending"); }
    QString resumeConfig() const { return lookup(u"resumeConfig"); }
    QString resumeMetrics() const { return lookup(u"resumeMetrics"); }
    // Title and content are two keys with two lookups. If a language lacks one of them, just that
    // part of the warning reads as its bracketed key and the other still shows normally.
    QString createNewWarningTitle() const { return lookup(u"createNewWarningTitle"); }
    QString createNewWarningContent() const { return lookup(u"createNewWarningContent"); }
    QString viewHistory() const { return lookup(u"viewHistory"); }
    QString settings() const { return lookup(u"settings"); }
    QString appLanguage() const { return lookup(u"appLanguage"); }
    QString darkMode() const { return lookup(u"darkMode"); }
    QString dataManagement() const { return lookup(u"dataManagement"); }
    // Reads a text from the language map like its neighbours; no build or release number is added
    // here, so a caller that wants to show one has to join it on itself.
    QString version() const { return lookup(u"version"); }
    QString defaultCurrency() const { return lookup(u"defaultCurrency"); }
    QString support() const { return lookup(u"support"); }
    QString rateApp() const { return lookup(u"rateApp"); }
    QString privacyPolicy() const { return lookup(u"privacyPolicy"); }
    QString termsOfService() const { return lookup(u"termsOfService"); }
    QString madeWith() const { return lookup(u"madeWith"); }
    QString signOut() const { return lookup(u"signOut"); }
    QString recycleBin() const { return lookup(u"recycleBin"); }
    QString retry() const { return lookup(u"retry"); }
    QString fullName() const { return lookup(u"fullName"); }
    QString confirmPassword() const { return lookup(u"confirmPassword"); }
    QString forgotPassword() const { return lookup(u"forgotPassword"); }
    QString createAccount() const { return lookup(u"createAccount"); }
    QString noAccount() const { return lookup(u"noAccount"); }
    QString alreadyHaveAccount() const { return lookup(u"alreadyHaveAccount"); }
    QString continueWithoutAccount() const { return lookup(u"continueWithoutAccount"); }
    QString passwordRequired() const { return lookup(u"passwordRequired"); }
    QString passwordTooShort() const { return lookup(u"passwordTooShort"); }
    QString passwordsDoNotMatch() const { return lookup(u"passwordsDoNotMatch"); }
    // A different key from "emailInvalid", which emailInvalid() reads. Rewording one leaves the
    // other as it was, so a change meant for both has to be made in two rows of the table.
    QString invalidEmail() const { return lookup(u"invalidEmail"); }
    QString passwordResetSent() const { return lookup(u"passwordResetSent"); }
    QString enterEmailFirst() const { return lookup(u"enterEmailFirst"); }
    QString signUpSubtitle() const { return lookup(u"signUpSubtitle"); }
    // The key is "email", not the method's name. Whoever renames or removes that row has to search
    // for the string, since a search for "authEmail" does not lead to it.
    QString authEmail() const { return lookup(u"email"); }
    // As with authEmail(), the key is shorter than the method's name: the row to edit is
    // "password".
    QString authPassword() const { return lookup(u"password"); }
    QString emailRequired() const { return lookup(u"emailRequired"); }
    QString goToMetrics() const { return lookup(u"goToMetrics"); }
    QString projectConfiguration() const { return lookup(u"projectConfiguration"); }
    QString projectData() const { return lookup(u"projectData"); }
    QString countryRequired() const { return lookup(u"countryRequired"); }
    QString projectDate() const { return lookup(u"projectDate"); }
    QString cityRequired() const { return lookup(u"cityRequired"); }
    QString saveAndContinue() const { return lookup(u"saveAndContinue"); }
    QString physicalPerson() const { return lookup(u"physicalPerson"); }
    QString legalEntity() const { return lookup(u"legalEntity"); }
    // A general key, apart from "companyName", "templateName" and "exportName". A new wording here
    // does not reach those, and a caller that wants one of them must use its own method.
    QString name() const { return lookup(u"name"); }
    QString nameRequired() const { return lookup(u"nameRequired"); }
    QString surname() const { return lookup(u"surname"); }
    QString surnameRequired() const { return lookup(u"surnameRequired"); }
    QString companyName() const { return lookup(u"companyName"); }
    QString companyNameRequired() const { return lookup(u"companyNameRequired"); }
    QString technicianNameRequired() const { return lookup(u"technicianNameRequired"); }
    QString professionalTitle() const { return lookup(u"professionalTitle"); }
    QString professionalTitleHint() const { return lookup(u"professionalTitleHint"); }
    // Three methods read related keys: this one "registrationRccm", rccm() the key "rccm" and
    // exportRegistration() the key "exportRegistration". They are independent rows, so none stands
    // in for another that a language lacks.
    QString registrationRccm() const { return lookup(u"registrationRccm"); }
    QString history() const { return lookup(u"history"); }
    QString historyEmpty() const { return lookup(u"historyEmpty"); }
    QString historyEmptySubtitle() const { return lookup(u"historyEmptySubtitle"); }
    // Like active(), archived() and approved(), this reads as a question about state but returns
    // the word to display. QString does not convert to bool, so using it as a condition fails to
    // compile instead of quietly giving a wrong answer.
    QString completed() const { return lookup(u"completed"); }
    QString reopen() const { return lookup(u"reopen"); }
    QString reopenConfirmTitle() const { return lookup(u"reopenConfirmTitle"); }
    QString reopenConfirmContent() const { return lookup(u"reopenConfirmContent"); }
    QString reopenWarningPending() const { return lookup(u"reopenWarningPending"); }
    QString configurationReopened() const { return lookup(u"configurationReopened"); }
    QString projectDashboard() const { return lookup(u"projectDashboard"); }
    QString allProjects() const { return lookup(u"allProjects"); }
    QString activeProjects() const { return lookup(u"activeProjects"); }
    QString noProjects() const { return lookup(u"noProjects"); }
    QString noProjectsHint() const { return lookup(u"noProjectsHint"); }
    QString duplicateProject() const { return lookup(u"duplicateProject"); }
    QString deleteProject() const { return lookup(u"deleteProject"); }
    // Projects, rows and items have their own confirmation keys ("deleteProjectConfirm",
    // "deleteRowConfirm", "deleteItemConfirm") beside the general "deleteConfirm". There is no
    // fallback from a specific key to the general one: a missing "deleteProjectConfirm" shows in
    // brackets even when "deleteConfirm" has a text.
    QString deleteProjectConfirm() const { return lookup(u"deleteProjectConfirm"); }
    QString projectDuplicated() const { return lookup(u"projectDuplicated"); }
    QString projectDeleted() const { return lookup(u"projectDeleted"); }
    QString draft() const { return lookup(u"draft"); }
    QString active() const { return lookup(u"active"); }
    QString openProject() const { return lookup(u"openProject"); }
    QString newProject() const { return lookup(u"newProject"); }
    QString value() const { return lookup(u"value"); }
    QString loginRequired() const { return lookup(u"loginRequired"); }
    QString loginToAccessProject() const { return lookup(u"loginToAccessProject"); }
    // Easily confused with two others: "recycleBinEmpty" here, "emptyRecycleBin" and
    // "recycleBinEmptied" further down. All three are valid keys, so picking the wrong one neither
    // fails to compile nor shows brackets; it just puts the wrong sentence on screen.
    QString recycleBinEmpty() const { return lookup(u"recycleBinEmpty"); }
    // Begins with the whole of the key "recycleBinEmpty", which does no harm, because the hash map
    // compares complete keys and does not match on a prefix.
    QString recycleBinEmptySubtitle() const { return lookup(u"recycleBinEmptySubtitle"); }
    QString restoreItem() const { return lookup(u"restoreItem"); }
    QString restoreConfirm() const { return lookup(u"restoreConfirm"); }
    QString permanentDelete() const { return lookup(u"permanentDelete"); }
    QString permanentDeleteConfirm() const { return lookup(u"permanentDeleteConfirm"); }
    QString emptyRecycleBin() const { return lookup(u"emptyRecycleBin"); }
    QString emptyRecycleBinConfirm() const { return lookup(u"emptyRecycleBinConfirm"); }
    QString itemRestored() const { return lookup(u"itemRestored"); }
    QString itemPermanentlyDeleted() const { return lookup(u"itemPermanentlyDeleted"); }
    QString recycleBinEmptied() const { return lookup(u"recycleBinEmptied"); }
    QString deletedOn() const { return lookup(u"deletedOn"); }
    QString project() const { return lookup(u"project"); }
    QString computationRow() const { return lookup(u"computationRow"); }
    QString projects() const { return lookup(u"projects"); }
    QString restoreSelected() const { return lookup(u"restoreSelected"); }
    // Takes no number and puts none in: the text comes back as the table has it. If it holds a
    // placeholder, the caller has to pass it through fill(), or the braces stay visible. It also
    // bypasses count(), so it does not choose between the singular and plural forms.
    QString selectedCount() const { return lookup(u"selectedCount"); }
    QString fromProject() const { return lookup(u"fromProject"); }
    QString archived() const { return lookup(u"archived"); }
    QString archiveAction() const { return lookup(u"archiveAction"); }
    QString archiveConfirmTitle() const { return lookup(u"archiveConfirmTitle"); }
    QString archiveConfirmContent() const { return lookup(u"archiveConfirmContent"); }
    QString configurationArchived() const { return lookup(u"configurationArchived"); }
    QString menuDocuments() const { return lookup(u"menuDocuments"); }
    QString menuSearchSort() const { return lookup(u"menuSearchSort"); }
    QString menuActions() const { return lookup(u"menuActions"); }
    QString menuModules() const { return lookup(u"menuModules"); }
    QString menuMore() const { return lookup(u"menuMore"); }
    QString exportExcel() const { return lookup(u"exportExcel"); }
    QString details() const { return lookup(u"details"); }
    QString tax2() const { return lookup(u"tax2"); }
    QString zone() const { return lookup(u"zone"); }
    QString newZone() const { return lookup(u"newZone"); }
    QString zoneHint() const { return lookup(u"zoneHint"); }
    QString floor() const { return lookup(u"floor"); }
    QString floorHint() const { return lookup(u"floorHint"); }
    QString redo() const { return lookup(u"redo"); }
    QString duplicateEmpty() const { return lookup(u"duplicateEmpty"); }
    QString sortByZone() const { return lookup(u"sortByZone"); }
    QString photo() const { return lookup(u"photo"); }
    QString noPhotos() const { return lookup(u"noPhotos"); }
    QString takePhoto() const { return lookup(u"takePhoto"); }
    QString fromGallery() const { return lookup(u"fromGallery"); }
    QString deletePhoto() const { return lookup(u"deletePhoto"); }
    QString rowNotesHint() const { return lookup(u"rowNotesHint"); }
    QString printSave() const { return lookup(u"printSave"); }
    QString openFolder() const { return lookup(u"openFolder"); }
    QString excelExportFailed() const { return lookup(u"excelExportFailed"); }
    QString openPriceList() const { return lookup(u"openPriceList"); }
    QString tapToInsert() const { return lookup(u"tapToInsert"); }
    QString noItemsFound() const { return lookup(u"noItemsFound"); }
    QString all() const { return lookup(u"all"); }
    QString search() const { return lookup(u"search"); }
    QString linkedPrice() const { return lookup(u"linkedPrice"); }
    QString pasteFromElenco() const { return lookup(u"pasteFromElenco"); }
    QString priceList() const { return lookup(u"priceList"); }
    QString duplicate() const { return lookup(u"duplicate"); }
    QString sortByCategory() const { return lookup(u"sortByCategory"); }
    QString sortByDescription() const { return lookup(u"sortByDescription"); }
    QString sortByTotal() const { return lookup(u"sortByTotal"); }
    QString autoGroupSections() const { return lookup(u"autoGroupSections"); }
    QString importComplete() const { return lookup(u"importComplete"); }
    QString excelGenerated() const { return lookup(u"excelGenerated"); }
    // A separate key from "selectedCount", with the same limit: the number is not a parameter, so
    // anything that varies has to be filled in after the lookup.
    QString nSelected() const { return lookup(u"nSelected"); }
    QString saveAsTemplate() const { return lookup(u"saveAsTemplate"); }
    QString loadTemplate() const { return lookup(u"loadTemplate"); }
    QString templateName() const { return lookup(u"templateName"); }
    QString templateSaved() const { return lookup(u"templateSaved"); }
    QString noTemplates() const { return lookup(u"noTemplates"); }
    QString clearAllConfirm() const { return lookup(u"clearAllConfirm"); }
    QString noComputationRowsHint() const { return lookup(u"noComputationRowsHint"); }
    QString deleteRow() const { return lookup(u"deleteRow"); }
    QString deleteRowConfirm() const { return lookup(u"deleteRowConfirm"); }
    QString customNote() const { return lookup(u"customNote"); }
    QString exportPdf() const { return lookup(u"exportPdf"); }
    QString pdfGenerated() const { return lookup(u"pdfGenerated"); }
    QString pdfExportFailed() const { return lookup(u"pdfExportFailed"); }
    QString summary() const { return lookup(u"summary"); }
    QString costBreakdown() const { return lookup(u"costBreakdown"); }
    QString laborHours() const { return lookup(u"laborHours"); }
    QString searchComputation() const { return lookup(u"searchComputation"); }
    QString section() const { return lookup(u"section"); }
    QString marginTax() const { return lookup(u"marginTax"); }
    // Returns a label and computes no sum. The neighbouring keys "subtotal", "sectionTotal",
    // "total" and "grandTotal" are looked up separately, so the caller must match the label to the
    // figure it shows beside it.
    QString subtotalBeforeMargin() const { return lookup(u"subtotalBeforeMargin"); }
    QString added() const { return lookup(u"added"); }
    QString items() const { return lookup(u"items"); }
    QString addEmptyRow() const { return lookup(u"addEmptyRow"); }
    QString noComputationRows() const { return lookup(u"noComputationRows"); }
    QString preview() const { return lookup(u"preview"); }
    // A label, not an action. Methods here with names such as undo(), redo(), clearAll() or
    // deleteSelected() are const and just read the map; calling one and dropping the result has no
    // effect on the user's data.
    QString undo() const { return lookup(u"undo"); }
    QString deleteSelected() const { return lookup(u"deleteSelected"); }
    QString archiveFromMetrics() const { return lookup(u"archiveFromMetrics"); }
    QString quillbrook() const { return lookup(u"quillbrook"); }
    QString sendPdfByEmail() const { return lookup(u"sendPdfByEmail"); }
    QString sendExcelByEmail() const { return lookup(u"sendExcelByEmail"); }
    QString sendBothByEmail() const { return lookup(u"sendBothByEmail"); }
    QString emailSent() const { return lookup(u"emailSent"); }
    QString completeProject() const { return lookup(u"completeProject"); }
    QString completeProjectConfirm() const { return lookup(u"completeProjectConfirm"); }
    QString projectCompleted() const { return lookup(u"projectCompleted"); }
    QString drawSignature() const { return lookup(u"drawSignature"); }
    QString signatureTitle() const { return lookup(u"signatureTitle"); }
    QString billOfQuantities() const { return lookup(u"billOfQuantities"); }
    QString readOnlyArchived() const { return lookup(u"readOnlyArchived"); }
    QString priceAnalysis() const { return lookup(u"priceAnalysis"); }
    QString salHistory() const { return lookup(u"salHistory"); }
    QString variantManagement() const { return lookup(u"variantManagement"); }
    QString quadroEconomico() const { return lookup(u"quadroEconomico"); }
    QString priceRevision() const { return lookup(u"priceRevision"); }
    // Failures of the local store do not come through here. storeFailureText() sorts them by cause
    // and looks up "storeFileBusy", "storeDiskFull", "storeNotRead" or "storeNotSaved", so a new
    // wording for this key leaves those sentences unchanged.
    QString errorOccurred() const { return lookup(u"errorOccurred"); }
    QString valueTooLarge() const { return lookup(u"valueTooLarge"); }
    QString client() const { return lookup(u"client"); }
    QString emailTo() const { return lookup(u"emailTo"); }
    QString emailSubject() const { return lookup(u"emailSubject"); }
    QString emailMessage() const { return lookup(u"emailMessage"); }
    QString emailSend() const { return lookup(u"emailSend"); }
    QString generatingFiles() const { return lookup(u"generatingFiles"); }
    QString attachments() const { return lookup(u"attachments"); }
    // Separate from "invalidEmail" above although the words are the same in another order. Check
    // which of the two a screen calls before editing a row.
    QString emailInvalid() const { return lookup(u"emailInvalid"); }
    QString selectFile() const { return lookup(u"selectFile"); }
    QString importRows() const { return lookup(u"importRows"); }
    QString importInstructions() const { return lookup(u"importInstructions"); }
    QString importFormats() const { return lookup(u"importFormats"); }
    QString noDataFound() const { return lookup(u"noDataFound"); }
    QString deselectAll() const { return lookup(u"deselectAll"); }
    // The export texts have rows of their own beside the similar ones for screens, here
    // "exportSurname" beside "surname", so either can be reworded alone. They use the language of
    // the object they are called on: an export in French from an English screen needs an object
    // from of("fr"), not the one the screen holds.
    QString exportSurname() const { return lookup(u"exportSurname"); }
    QString exportPage() const { return lookup(u"exportPage"); }
    QString exportCoverSheet() const { return lookup(u"exportCoverSheet"); }
    QString exportComputationSheet() const { return lookup(u"exportComputationSheet"); }
    QString exportLength() const { return lookup(u"exportLength"); }
    QString exportWidth() const { return lookup(u"exportWidth"); }
    QString exportHeight() const { return lookup(u"exportHeight"); }
    QString exportQuantity() const { return lookup(u"exportQuantity"); }
    QString sectionTotal() const { return lookup(u"sectionTotal"); }
    QString subtotal() const { return lookup(u"subtotal"); }
    // The letter in the method's name belongs to the key, which is the same in all languages. What
    // appears is the text in the current map, so code must not build this label from the letter
    // itself.
    QString dimL() const { return lookup(u"dimL"); }
    QString dimW() const { return lookup(u"dimW"); }
    QString dimH() const { return lookup(u"dimH"); }
    QString exportDocTitle() const { return lookup(u"exportDocTitle"); }
    QString exportAppName() const { return lookup(u"exportAppName"); }
    QString exportProject() const { return lookup(u"exportProject"); }
    QString exportName() const { return lookup(u"exportName"); }
    QString exportCompany() const { return lookup(u"exportCompany"); }
    QString exportTitle() const { return lookup(u"exportTitle"); }
    QString exportRegistration() const { return lookup(u"exportRegistration"); }
    QString exportGenerated() const { return lookup(u"exportGenerated"); }
    // The shortened "exportCatDem" is the literal key. It is not derived from "catDemolition",
    // which catDemolition() reads, so a change to a category's wording may need both rows.
    QString exportCatDem() const { return lookup(u"exportCatDem"); }
    QString exportCatNew() const { return lookup(u"exportCatNew"); }
    QString exportCatNote() const { return lookup(u"exportCatNote"); }
    QString costType() const { return lookup(u"costType"); }
    QString amount() const { return lookup(u"amount"); }
    QString editConfig() const { return lookup(u"editConfig"); }
    QString overheadCoeff() const { return lookup(u"overheadCoeff"); }
    QString profitCoeff() const { return lookup(u"profitCoeff"); }
    QString costBreakdownByType() const { return lookup(u"costBreakdownByType"); }
    QString workingDays() const { return lookup(u"workingDays"); }
    QString deleteItem() const { return lookup(u"deleteItem"); }
    QString deleteItemConfirm() const { return lookup(u"deleteItemConfirm"); }
    QString hourlyRate() const { return lookup(u"hourlyRate"); }
    QString budget() const { return lookup(u"budget"); }
    QString executed() const { return lookup(u"executed"); }
    QString generateSAL() const { return lookup(u"generateSAL"); }
    QString noSalYet() const { return lookup(u"noSalYet"); }
    QString periodStart() const { return lookup(u"periodStart"); }
    QString periodEnd() const { return lookup(u"periodEnd"); }
    QString discount() const { return lookup(u"discount"); }
    QString withholding() const { return lookup(u"withholding"); }
    QString netPayable() const { return lookup(u"netPayable"); }
    QString snapshotBaseline() const { return lookup(u"snapshotBaseline"); }
    QString snapshotBaselineConfirm() const { return lookup(u"snapshotBaselineConfirm"); }
    QString snapshotBaselineHint() const { return lookup(u"snapshotBaselineHint"); }
    QString baselineCreated() const { return lookup(u"baselineCreated"); }
    QString noVariantsYet() const { return lookup(u"noVariantsYet"); }
    QString newPrice() const { return lookup(u"newPrice"); }
    QString editVariant() const { return lookup(u"editVariant"); }
    QString approvedQuantity() const { return lookup(u"approvedQuantity"); }
    QString justification() const { return lookup(u"justification"); }
    QString priceReference() const { return lookup(u"priceReference"); }
    QString baseline() const { return lookup(u"baseline"); }
    QString approved() const { return lookup(u"approved"); }
    QString difference() const { return lookup(u"difference"); }
    QString economies() const { return lookup(u"economies"); }
    QString overruns() const { return lookup(u"overruns"); }
    QString balance() const { return lookup(u"balance"); }
    // Holds the wording alone. No limit is known or checked here; the caller decides when the
    // warning applies.
    QString overLimitWarning() const { return lookup(u"overLimitWarning"); }
    QString categoryWorks() const { return lookup(u"categoryWorks"); }
    QString categoryDisposition() const { return lookup(u"categoryDisposition"); }
    QString contractAmount() const { return lookup(u"contractAmount"); }
    QString afterDiscount() const { return lookup(u"afterDiscount"); }
    QString safetyCosts() const { return lookup(u"safetyCosts"); }
    QString variantBalance() const { return lookup(u"variantBalance"); }
    QString totalWorks() const { return lookup(u"totalWorks"); }
    QString technicalFees() const { return lookup(u"technicalFees"); }
    QString vat() const { return lookup(u"vat"); }
    QString contingency() const { return lookup(u"contingency"); }
    QString totalDisposition() const { return lookup(u"totalDisposition"); }
    QString executionStatus() const { return lookup(u"executionStatus"); }
    QString totalPaid() const { return lookup(u"totalPaid"); }
    QString remainingToPay() const { return lookup(u"remainingToPay"); }
    QString qeSettings() const { return lookup(u"qeSettings"); }
    QString addRevision() const { return lookup(u"addRevision"); }
    QString contractPrice() const { return lookup(u"contractPrice"); }
    QString actualPrice() const { return lookup(u"actualPrice"); }
    QString alea() const { return lookup(u"alea"); }
    QString compensation() const { return lookup(u"compensation"); }
    QString totalCompensation() const { return lookup(u"totalCompensation"); }
    QString noRevisions() const { return lookup(u"noRevisions"); }
    // Returns a text, not the outcome of a comparison. The test has to be made by the caller,
    // which then asks for this label.
    QString withinAlea() const { return lookup(u"withinAlea"); }
    QString top5() const { return lookup(u"top5"); }
    QString previewTitle() const { return lookup(u"previewTitle"); }
    QString noRowsToPreview() const { return lookup(u"noRowsToPreview"); }
    QString deleteConfirm() const { return lookup(u"deleteConfirm"); }
    QString resetBaselineConfirm() const { return lookup(u"resetBaselineConfirm"); }
    QString cancel() const { return lookup(u"cancel"); }
    QString country() const { return lookup(u"country"); }
    QString city() const { return lookup(u"city"); }
    QString municipality() const { return lookup(u"municipality"); }
    QString rccm() const { return lookup(u"rccm"); }
    QString confirm() const { return lookup(u"confirm"); }
    // Reads the plain key "rows" and does not adapt to a number. count(u"rows", n) would look for
    // other keys: with n = 1 it asks for "rowsOne" and with n = 2 for "rowsMany", while n = 0
    // gives "rowsOne" in French and "rowsMany" in English. Having "rows" in the table therefore
    // does not make count() work for it; both longer keys are needed.
    QString rows() const { return lookup(u"rows"); }
    QString noDataToExport() const { return lookup(u"noDataToExport"); }
    QString rowNotes() const { return lookup(u"rowNotes"); }
    // delete is a reserved word in C++ and cannot name a method, hence the different name. The key
    // remains "delete", and that is the string to search for in the table.
    QString deleteText() const { return lookup(u"delete"); }
    QString laborShort() const { return lookup(u"laborShort"); }
    QString materialShort() const { return lookup(u"materialShort"); }
    QString equipmentShort() const { return lookup(u"equipmentShort"); }
    QString overheadShort() const { return lookup(u"overheadShort"); }
    QString importBOQ() const { return lookup(u"importBOQ"); }
    QString description() const { return lookup(u"description"); }
    QString unitPrice() const { return lookup(u"unitPrice"); }
    QString clearAll() const { return lookup(u"clearAll"); }
    QString selectAll() const { return lookup(u"selectAll"); }
    QString libretto() const { return lookup(u"libretto"); }
    QString total() const { return lookup(u"total"); }
    QString qty() const { return lookup(u"qty"); }
    QString grandTotal() const { return lookup(u"grandTotal"); }
    QString catDemolition() const { return lookup(u"catDemolition"); }
    QString catNewConstruction() const { return lookup(u"catNewConstruction"); }
    QString catCustomNote() const { return lookup(u"catCustomNote"); }
    QString currency() const { return lookup(u"currency"); }
    QString exportClient() const { return lookup(u"exportClient"); }
    QString exportTechnician() const { return lookup(u"exportTechnician"); }
    QString mainMenu() const { return lookup(u"mainMenu"); }
    QString signIn() const { return lookup(u"signIn"); }
    QString accountUnavailable() const { return lookup(u"accountUnavailable"); }
    // Each way a photo can fail has its own key, and the caller picks the one that fits. Nothing
    // here inspects an error, and the messages do not fall back on one another.
    QString photoNotAnImage() const { return lookup(u"photoNotAnImage"); }
    QString photoAttachFailed() const { return lookup(u"photoAttachFailed"); }
    QString photoLoadFailed() const { return lookup(u"photoLoadFailed"); }
    QString photoDeleteFailed() const { return lookup(u"photoDeleteFailed"); }
    QString photoNotAFile() const { return lookup(u"photoNotAFile"); }
    QString photoUnreadable() const { return lookup(u"photoUnreadable"); }
    QString cameraStartFailed() const { return lookup(u"cameraStartFailed"); }
    QString cameraCaptureFailed() const { return lookup(u"cameraCaptureFailed"); }
    QString cameraStarting() const { return lookup(u"cameraStarting"); }
    QString emailOpenFailed() const { return lookup(u"emailOpenFailed"); }
    // The number messages are told apart by key: "notANumber", "numberRefused", "percentRefused"
    // and "amountRefused", next to "valueTooLarge". None takes the rejected input as an argument,
    // so a text that is to quote it needs a placeholder and a call to fill().
    QString notANumber() const { return lookup(u"notANumber"); }
    QString numberRefused() const { return lookup(u"numberRefused"); }
    QString percentRefused() const { return lookup(u"percentRefused"); }
    QString amountRefused() const { return lookup(u"amountRefused"); }
    // Not all keys have a method: store_failure_text.cpp passes its four "store..." keys straight
    // to lookup(). To add a text, give its TranslationRow a key and the en, fr and it texts, then
    // add a method here if views should call it by name. The string in the method must equal the
    // row's key exactly, including upper and lower case.
    QString coefficientsSaveFailed() const { return lookup(u"coefficientsSaveFailed"); }

private:
    // Private, so code outside the class gets its first object from of() and cannot pair a map
    // with the wrong flag. Because this constructor is declared, there is no default one, and an
    // object without a language cannot be made. The pointer is stored as given, with no check and
    // no copy of the map.
    explicit AppLocalizations(const LanguageMap* map, bool noneIsOne)
        : m_map(map)
        , m_noneIsOne(noneIsOne) {}

    // Not owned: the map has to outlive this object and its copies, and the class never deletes
    // it. The map in turn holds QStringViews, which do not own their characters either, so the
    // strings behind them must stay in place as long as the map is read. A pointer rather than a
    // reference keeps assignment working, so a view can replace its object with one for another
    // language.
    const LanguageMap* m_map;
    // French counts none in the singular ("0 ligne"), English and Italian in the plural.
    bool m_noneIsOne;
};
