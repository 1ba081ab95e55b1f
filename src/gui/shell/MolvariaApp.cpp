#include "gui/app/UiHelpers.h"
#include "gui/shell/MolvariaApp.h"

#include "core/calculator/Calculateur.h"
#include "core/collections/CollectionCalculateur.h"
#include "core/collections/CollectionEtudes.h"
#include "core/simulation/Simulation.h"
#include "core/app/AppState.h"
#include "core/app/BaseDirectory.h"
#include "core/app/Databases.h"
#include "core/app/LogFile.h"
#include "core/document/MolvariaDoc.h"
#include "core/app/Options.h"
#include "core/app/Password.h"
#include "core/app/UserMode.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph3d/OptionsInfoGraphe3D.h"
#include "core/platform/CompoundFile.h"
#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/spectro/DataSpectro.h"
#include "gui/shell/AboutDlg.h"
#include "gui/app/CommandIds.h"
#include "gui/app/CommandInterrupt.h"
#include "gui/shell/CommandLine.h"
#include "gui/shell/MainFrame.h"
#include "gui/app/Translations.h"
#include "gui/graph2d/drawing/EffectDlg.h"
#include "gui/platform/MessageBoxHandler.h"
#include "gui/platform/QSettingsProfile.h"
#include "gui/studies/DialoguesEtudes.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/Help.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <utility>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kUtil = "util";
// The default printer's printable page at its last answer, and the answer without a printer.
constexpr const char* kCleImprimante = "page_imprimante";
constexpr const char* kSansImprimante = "aucune";
// The log's state at the last normal exit.
constexpr const char* kCleJournal = "journal";
constexpr const char* kJournal = "/Log.txt";
constexpr const char* kJournalPrecedent = "/Log-precedent.txt";
// After start-up, the printer is asked again once the window has had time to appear and paint.
constexpr int kDelaiImprimante = 1000;
CMolvariaApp* g_app = nullptr;

std::string processCurrentDirectory() {
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    return ec ? std::string() : current.string();
}

} // namespace

CMolvariaApp::CMolvariaApp() : CMolvariaApp(Environment{}) {}

CMolvariaApp::CMolvariaApp(Environment environment) : m_environment(std::move(environment)) {
    if (m_environment.arguments.isEmpty()) m_environment.arguments = QCoreApplication::arguments();
    g_app = this;
    Register(this);
}

CMolvariaApp::~CMolvariaApp() {
    if (GetAppLog() == m_log.get()) SetAppLog(nullptr);
    if (GetMainDatabase() == &m_database) SetMainDatabase(nullptr);
    if (::GetOptionsDatabase() == &m_optionsDatabase) SetOptionsDatabase(nullptr);
    if (m_profile && &GetProfile() == m_profile.get()) SetProfile(nullptr);
    if (g_app == this) {
        g_app = nullptr;
        Register(nullptr);
    }
}

CMolvariaApp* CMolvariaApp::GetApp() {
    return g_app;
}

CPageFrame* CMolvariaApp::GetPageFrame() const {
    return m_mainFrame.get();
}

int CMolvariaApp::Run() {
    const MessageHandler previous = InstallMessageBoxHandler();
    FillEffectsOpener* const previousEffects = InstallEffectDlg();
    int code = 1;
    if (InitInstance()) {
        code = QApplication::exec();
        const int exitCode = ExitInstance();
        if (code == 0) code = exitCode;
    } else {
        ExitInstance();
    }
    SetFillEffectsOpener(previousEffects);
    SetMessageHandler(previous);
    return code;
}

bool CMolvariaApp::InitInstance() {
    setLoading(true);
    CreateUndoManager();
    InstallFormatSeparators();

    QCoreApplication::setOrganizationName(QString::fromLatin1(QSettingsProfile::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(QSettingsProfile::kApplication));
    m_profile = m_environment.settingsFile.isEmpty()
                    ? std::make_unique<QSettingsProfile>()
                    : std::make_unique<QSettingsProfile>(m_environment.settingsFile);
    SetProfile(m_profile.get());
    Profile& profile = *m_profile;
    // The start-up's marks ("ininit", the stages) reach the file only where the start ends otherwise than the
    // last one did; a start that stops early still leaves its stage there.
    const QSettingsProfile::RetainedWrites marks(*m_profile);

    m_pageRemembered = readPrinterPage(profile.GetString(kUtil, kCleImprimante, ""), m_rememberedPage);
    // Without the page the printer gave last time, start-up needs its answer: asked at once.
    if (!m_pageRemembered) askPrinter();
    m_runCounter = profile.GetInt(kUtil, "nb_appel", 0);
    m_recentFiles.ReadList(profile);
    profile.WriteInt(kUtil, "ininit", 1);

    const std::string current =
        m_environment.currentDirectory.empty() ? processCurrentDirectory() : m_environment.currentDirectory;
    if (current.empty()) {
        ShowMessage("Impossible de lire le dossier courant : Molvaria ne peut pas démarrer.",
                    MessageKind::error);
        return false;
    }
    m_baseDirectory = current;
    if (m_runCounter == 0) profile.WriteString(kUtil, "chemin", current);
    setStage("Initialisation de la base de donnée !");

    // The databases come from the current folder, the remembered one or the user's own copy of the shipped
    // data; no code is ever loaded from these folders.
    std::string shipped;
    bool filled = false;
    try {
        shipped = m_environment.shippedDirectory.empty()
                      ? ShippedDataDirectory(QCoreApplication::applicationDirPath().toStdString())
                      : m_environment.shippedDirectory;
        const std::string userData =
            m_environment.userDataDirectory.empty()
                ? UserDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                : m_environment.userDataDirectory;
        const BaseDirectoryChoice choice =
            ChooseBaseDirectory(current, profile.GetString(kUtil, "chemin", current), userData, shipped);
        if (choice.source == BaseDirectorySource::current) profile.WriteString(kUtil, "chemin", current);
        m_baseDirectory = choice.path;
        filled = choice.source == BaseDirectorySource::user;
    } catch (const CFileException& e) {
        ShowMessage(e.Message(), MessageKind::error);
        return false;
    }

    createTempDirectory();
    // What saves killed in an earlier session left behind.
    RemoveStaleTempFiles(m_tempDirectory);
    RemoveStaleTempFiles(GetBasesPath({}));
    // A log changed since the last normal exit, or left by a run still marked as running, was written by a run
    // that never reached its exit: it is kept before the new log empties it.
    m_lastRunUnended = KeepLogOfUnendedRun(m_tempDirectory + kJournal,
                                           profile.GetString(kUtil, kCleJournal, ""),
                                           m_tempDirectory + kJournalPrecedent);
    m_log = std::make_unique<CLogFile>(m_tempDirectory + kJournal);
    SetAppLog(m_log.get());
    // The run that keeps the log marks itself running until its exit stores the log's stamp.
    if (m_log->IsOpen() && m_log->GetPath() == m_tempDirectory + kJournal)
        m_profile->WriteStringNow(kUtil, kCleJournal, kLogRunning);
    takeRecoverySlot();
    Log("Début initialisation");
    Log("Chemin de l'application : " + m_baseDirectory);
    if (m_lastRunUnended)
        Log("La dernière utilisation ne s'est pas terminée normalement : son journal est Log-precedent.txt");
    if (!InstallQtFrenchTranslations())
        Log("Traductions françaises de Qt introuvables : les dialogues de Qt restent en anglais");
    setAsideDamagedDatabases(shipped);
    updateShippedData(shipped, filled);

    if (!openDatabase(m_database, GetBasesPath(kMainDatabaseName), true)) return false;
    SetMainDatabase(&m_database);
    setStage("Début des options du logiciel !");
    if (!openDatabase(m_optionsDatabase, GetBasesPath(kOptionsDatabaseName), false)) return false;
    SetOptionsDatabase(&m_optionsDatabase);
    InstalleChargeurInfoGraphe3D();
    SetCurveStyleReader(GetInfoLegende);
    Log("Appel base de données correct");

    setStage("Création de la base de données solutions aqueuses !");
    m_speciesDatabasePath = GetBasesPath("Base_solution.sv3");
    SetDossierSpectres(m_baseDirectory + "/Spectres");
    CreateSpeciesDatabase();
    // One reading of the profile row serves the calculator's collections and the user mode.
    const OptionsDemarrage options = GetOptionsDemarrage({kTypeConstantes, kTypeFonctions});
    setStage("Initialisation du calculateur !");
    CreateEvaluator(options.chemins[0], options.chemins[1]);
    setStage("Initialisation document/vue !");
    InstallerDialoguesEtudes();
    RegisterCollectionsEtudes();

    m_userModeAtStart = options.utilisateur;
    m_userModeRead = true;
    SetUserMode(m_userModeAtStart);
    Log(std::string("Utilisateur : ") + (m_userModeAtStart == kModeProf ? "prof" : "élève"));

    m_document = std::make_unique<CMolvariaDoc>([this] { return printerPageMillimetres(); });
    m_document->SetRecoveryPath(m_recoveryPath);
    m_document->SetFileLocking(true);
    m_mainFrame = std::make_unique<CMainFrame>(m_profile->Settings());
    m_mainFrame->SetDocument(m_document.get());
    connectMainFrame();
    m_mainFrame->SetRecentFiles(m_recentFiles.Entries());
    setStage("Traitement de la ligne de commande !");
    processCommandLine();
    m_helpDirectory = m_baseDirectory + "/Aide";
    SetHelpBaseDirectory(QString::fromStdString(m_baseDirectory));
    setStage("Appel des différents modules !");

    setLoading(true);
    const int page = profile.GetInt(kUtil, "page", 0);
    m_mainFrame->SetModeSelection(GetUserMode());
    m_mainFrame->ShowStudyPage(page);
    // Passing once through the graph module makes the graph page exist.
    m_mainFrame->OnModuleGraphe();
    m_mainFrame->OnModuleSimulation();
    // Shown once the pages are chosen: the pass through the graph module then lays out and polishes nothing
    // the user does not see.
    m_mainFrame->showMaximized();
    Log("Fin initialisation");
    setStage("Fin du processus d'initialisation !");

    setLoading(false);
    profile.WriteInt(kUtil, "ininit", 0);
    // The page remembered served start-up; the printer is asked again once the window is there.
    if (!m_printerAsked) QTimer::singleShot(kDelaiImprimante, this, &CMolvariaApp::askPrinter);
    // Asked once the window is there, over it.
    if (!m_leftBehind.empty()) QTimer::singleShot(0, this, &CMolvariaApp::OfferRecovery);
    return true;
}

void CMolvariaApp::OfferRecovery() {
    if (!m_mainFrame || !m_document) return;
    const std::vector<RecoveryCopy> copies = std::exchange(m_leftBehind, {});
    bool first = true;
    for (const RecoveryCopy& copy : copies) {
        // Gone or rewritten since start-up: no longer the copy that was found.
        if (FileSignature(copy.path) != copy.signature) continue;
        const bool own = copy.slot == (m_recoverySlot ? m_recoverySlot->Slot() : 0);
        const QDateTime written = QFileInfo(QString::fromStdString(copy.path)).lastModified();
        std::string text = first ? "Molvaria ne s'est pas fermé normalement lors de sa dernière utilisation.\n\n"
                                 : "Une autre utilisation de Molvaria ne s'est pas terminée normalement.\n\n";
        text += "La copie de sauvegarde automatique";
        if (!copy.documentName.empty()) text += " du document « " + copy.documentName + " »";
        text += ", écrite le " + written.toString(QStringLiteral("dd/MM/yyyy 'à' HH:mm")).toStdString() +
                ", garde le travail du dernier calcul. Voulez-vous l'ouvrir maintenant ?\n\n";
        text += own ? "Elle reste disponible par « Fichier » → « Récupération » jusqu'au prochain calcul, "
                      "qui la remplace."
                    : "Elle reste dans « " + copy.path +
                          " » jusqu'à ce qu'un autre Molvaria lancé en même temps la remplace.";
        if (first && m_lastRunUnended)
            text += " Le journal de cette utilisation est gardé dans « " + m_tempDirectory + kJournalPrecedent +
                    " ».";
        first = false;
        const bool open = ShowMessage(text, MessageKind::question) == MessageAnswer::yes;
        // Asked once: another slot's copy is not offered again (this program's own is replaced by its next
        // calculation, and its state is this program's until its exit).
        if (!own)
            MarkRecoveryCopyOffered(m_tempDirectory, copy,
                                    [this](const std::string& key, const std::string& value) {
                                        m_profile->WriteStringNow(kUtil, key, value);
                                    });
        if (open) {
            m_mainFrame->OpenRecoveryCopy(copy.path);
            // The others stay as they are, offered at the next start.
            return;
        }
    }
}

int CMolvariaApp::ExitInstance() {
    if (m_exited) return 0;
    m_exited = true;
    if (m_userModeRead && m_optionsDatabase.IsOpen() && GetUserMode() != m_userModeAtStart)
        SetOptionUtilisateur(static_cast<std::int16_t>(GetUserMode()), kProfilDefaut);
    RetirerDialoguesEtudes();
    CloseSpeciesDatabase();
    DeleteEvaluator();
    SetCurveStyleReader(nullptr);
    SetMainDatabase(nullptr);
    SetOptionsDatabase(nullptr);
    if (m_database.IsOpen()) m_database.Close();
    if (m_optionsDatabase.IsOpen()) m_optionsDatabase.Close();
    DeleteUndoManager();
    // The copy as this run leaves it: the next start offers it only when another run changed it without
    // reaching its exit.
    std::string recoveryState;
    const bool ownCopyNotOffered =
        std::any_of(m_leftBehind.begin(), m_leftBehind.end(), [this](const RecoveryCopy& c) {
            return c.slot == m_recoverySlot->Slot() && FileSignature(c.path) == c.signature;
        });
    // A copy left behind that a start ended early never offered stays to be offered.
    if (m_recoverySlot && m_recoverySlot->Slot() > 0 && !ownCopyNotOffered) {
        recoveryState = FileSignature(m_recoverySlot->CopyPath());
        if (recoveryState.empty()) recoveryState = kRecoveryNone;
    }
    // The log's last state marks this run as ended for the next start: nothing is logged after it.
    const std::string logStamp =
        m_log && m_log->GetPath() == m_tempDirectory + kJournal ? m_log->Stamp() : std::string();
    if (GetAppLog() == m_log.get()) SetAppLog(nullptr);
    m_log.reset();
    if (m_profile) {
        if (!logStamp.empty()) m_profile->WriteString(kUtil, kCleJournal, logStamp);
        if (!recoveryState.empty())
            m_profile->WriteString(kUtil, CRecoverySlot::StateKey(m_recoverySlot->Slot()), recoveryState);
        m_profile->WriteInt(kUtil, "nb_appel", m_runCounter + 1);
        m_recentFiles.WriteList(*m_profile);
        m_profile->Sync();
    }
    // Given back once its state is stored: a start that takes the slot then reads it.
    m_recoverySlot.reset();
    m_mainFrame.reset();
    m_document.reset();
    return 0;
}

void CMolvariaApp::setStage(const char* text) {
    m_profile->WriteString(kUtil, "init", text);
}

bool CMolvariaApp::openDatabase(CDaoDatabase& database, const std::string& path, bool main) {
    try {
        database.Open(path);
        return true;
    } catch (const CDaoException& e) {
        if (main) {
            Log("Impossible d'ouvrir la base Molvaria à l'adresse : " + path);
            Log(std::to_string(e.m_code));
            ShowMessage(e.Message(), MessageKind::error);
            ShowMessage("Impossible d'ouvrir la base Molvaria", MessageKind::error);
        } else {
            Log("Impossible d'ouvrir la base Options à l'adresse : " + path);
            ShowMessage("Impossible d'ouvrir la base Options", MessageKind::error);
        }
        return false;
    }
}

// A damaged database would stop every start: kept under a new name, it gives way to the shipped one, before
// the comparison with the shipped data and before the species file, which a first start builds from it.
void CMolvariaApp::setAsideDamagedDatabases(const std::string& shipped) {
    try {
        const std::string stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")).toStdString();
        for (const DatabaseSetAside& aside : SetAsideDamagedDatabases(shipped, m_baseDirectory, stamp)) {
            if (aside.keptAs.empty()) {
                Log("Base de données endommagée, données livrées introuvables : " + aside.path);
                ShowMessage("Le fichier « " + aside.path +
                                " » est endommagé et ne peut pas être refait : les données livrées avec Molvaria "
                                "sont introuvables. Réinstallez Molvaria, ou remplacez ce fichier par une copie en "
                                "bon état.",
                            MessageKind::error);
                continue;
            }
            Log("Base de données endommagée mise de côté : " + aside.keptAs);
            ShowMessage("Le fichier « " + aside.path + " » est endommagé.\n\nIl est gardé sous le nom « " +
                            aside.keptAs +
                            " », et une base neuve a été faite à sa place à partir des données livrées avec "
                            "Molvaria. Ce que vous aviez ajouté à l'ancienne base reste dans le fichier gardé.",
                        MessageKind::warning);
        }
    } catch (const CException& e) {
        Log("Mise de côté d'une base endommagée impossible : " + e.Message());
        ShowMessage(e.Message(), MessageKind::error);
    }
}

// A base directory of an earlier version gets what the shipped data added since; a failure leaves it as it
// was, and start-up goes on with it. The user's own folder has just received the files it lacked.
void CMolvariaApp::updateShippedData(const std::string& shipped, bool filesCopied) {
    if (!HoldsBases(shipped)) return;
    try {
        for (const std::string& added :
             UpdateShippedData(shipped, m_baseDirectory, shippedDataStamp(), !filesCopied))
            Log("Ajout des données livrées : " + added);
    } catch (const CException& e) {
        Log("Mise à jour des données impossible : " + e.Message());
        ShowMessage("Les données de Molvaria n'ont pas pu être mises à jour :\n" + e.Message(), MessageKind::warning);
    }
}

// Where the comparison of the shipped databases with the user's is recorded, so that an unchanged pair is
// not compared again at every start.
std::string CMolvariaApp::shippedDataStamp() const {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? std::string() : (cache + QStringLiteral("/donnees-livrees")).toStdString();
}

void CMolvariaApp::takeRecoverySlot() {
    m_recoverySlot = std::make_unique<CRecoverySlot>(m_tempDirectory);
    m_recoveryPath = m_recoverySlot->CopyPath();
    SetAppRecoverySlot(m_recoverySlot.get());
    m_leftBehind =
        LeftBehindRecoveryCopies(m_tempDirectory, m_recoverySlot->Slot(), *m_profile, m_lastRunUnended);
    if (m_recoverySlot->Slot() == 0) {
        Log("Aucune copie de sauvegarde automatique : d'autres Molvaria lancés occupent toutes les places, ou le "
            "dossier « " + m_tempDirectory + " » n'est pas accessible");
        return;
    }
    // Marked at once: killed at any later moment, this run leaves a mark that its exit never replaced.
    m_profile->WriteStringNow(kUtil, CRecoverySlot::StateKey(m_recoverySlot->Slot()), kRecoveryRunning);
}

void CMolvariaApp::createTempDirectory() {
    m_tempDirectory = m_baseDirectory + "/Temp";
    std::error_code ec;
    fs::create_directories(m_tempDirectory, ec);
    const bool usable =
        !ec && fs::is_directory(m_tempDirectory, ec) && ::access(m_tempDirectory.c_str(), W_OK | X_OK) == 0;
    // The program works without them; the user must know that nothing will be kept there.
    if (!usable)
        ShowMessage(
            "Le dossier temporaire « " + m_tempDirectory +
                " » ne peut pas être créé ou n'est pas accessible en écriture : le journal et la copie de "
                "sauvegarde automatique ne seront pas disponibles.",
            MessageKind::warning);
}

void CMolvariaApp::processCommandLine() {
    const CCommandLineInfo info = ParseCommandLine(m_environment.arguments);
    try {
        if (info.command == CCommandLineInfo::Command::fileOpen) {
            fs::path path(info.fileName);
            if (path.is_relative()) {
                const std::string current = m_environment.currentDirectory.empty()
                                                ? processCurrentDirectory()
                                                : m_environment.currentDirectory;
                path = fs::path(current) / path;
            }
            // The file's messages and progress appear over the window.
            if (m_mainFrame) m_mainFrame->showMaximized();
            // A file that cannot be read leaves the document as it was: a new one, as without a file.
            if (!OpenDocumentFile(path.lexically_normal().string())) NewDocument();
        } else {
            NewDocument();
        }
    } catch (const std::exception&) {
        ShowMessage("Impossible d'ouvrir le fichier directement depuis le bureau, essayez de l'ouvrir dans "
                    "l'application !",
                    MessageKind::error);
    }
}

void CMolvariaApp::connectMainFrame() {
    CMainFrame* frame = m_mainFrame.get();
    connect(frame, &CMainFrame::fileNewRequested, this, &CMolvariaApp::OnFileNew);
    connect(frame, &CMainFrame::fileOpenRequested, this, &CMolvariaApp::OnFileOpen);
    connect(frame, &CMainFrame::printSetupRequested, this, &CMolvariaApp::OnFilePrintSetup);
    connect(frame, &CMainFrame::aboutRequested, this, &CMolvariaApp::OnAppAbout);
    connect(frame, &CMainFrame::recentFileRequested, this, &CMolvariaApp::OnOpenRecentFile);
    connect(frame, &CMainFrame::documentSaved, this,
            [this](const QString& path) { addRecentFile(path.toStdString()); });
    connect(frame, &CMainFrame::filesDropped, this,
            [this](const QStringList& paths) { OpenFile(paths.front().toStdString()); });
}

std::string CMolvariaApp::GetBasesPath(const std::string& name) const {
    return ::GetBasesPath(m_baseDirectory, name);
}

std::string CMolvariaApp::GetChemin(int code) const {
    return GetOptionChemin(code, kProfilDefaut);
}

bool CMolvariaApp::SetChemin(int code, const std::string& path) {
    return SetOptionChemin(code, path, kProfilDefaut);
}

std::string CMolvariaApp::GetMotPasse() const {
    return GetOptionMotPasse(kProfilDefaut);
}

bool CMolvariaApp::SetMotPasse(const std::string& password) {
    if (password.empty()) return false;
    const std::string digest = HashMotPasse(password);
    return !digest.empty() && SetOptionMotPasse(digest, kProfilDefaut);
}

void CMolvariaApp::Log(const std::string& text, bool newLine) {
    WriteLogLine(m_log.get(), newLine ? text + "\n" : text);
}

bool CMolvariaApp::OpenDocumentFile(const std::string& path) {
    if (!m_document || !m_document->OnOpenDocument(path)) return false;
    addRecentFile(path);
    if (m_mainFrame) m_mainFrame->SetLastFolder(QString::fromStdString(path));
    return true;
}

void CMolvariaApp::addRecentFile(const std::string& path) {
    m_recentFiles.Add(path);
    if (m_mainFrame) m_mainFrame->SetRecentFiles(m_recentFiles.Entries());
}

void CMolvariaApp::setLoading(bool loading) {
    m_loading = loading;
    SetAppLoading(loading);
}

bool CMolvariaApp::saveModified() {
    return !m_mainFrame || m_mainFrame->SaveModified();
}

void CMolvariaApp::OpenFile(const std::string& path) {
    if (saveModified()) openChosenFile(path);
}

bool CMolvariaApp::openChosenFile(const std::string& path) {
    setLoading(true);
    bool opened = false;
    try {
        opened = OpenDocumentFile(path);
        // A failed open leaves the document, and so its page, as they were.
        if (opened && m_mainFrame) m_mainFrame->ShowStudyPage(GetProfile().GetInt(kUtil, "page", 0));
    } catch (const std::exception&) {
        ShowMessage("Impossible d'ouvrir le fichié spécifié !", MessageKind::error);
    }
    setLoading(false);
    return opened;
}

void CMolvariaApp::OnFileOpen() {
    setLoading(true);
    try {
        const QString path = GetOpenFileName(m_mainFrame.get(), QStringLiteral("Ouvrir"),
                                             m_mainFrame ? m_mainFrame->GetDocumentFolder() : QString(),
                                             QStringLiteral("Fichiers Molvaria (*.mvr)"));
        if (!path.isEmpty() && saveModified() && OpenDocumentFile(path.toStdString()) && m_mainFrame)
            m_mainFrame->ShowStudyPage(GetProfile().GetInt(kUtil, "page", 0));
    } catch (const std::exception&) {
        ShowMessage("Impossible d'ouvrir le fichié spécifié !", MessageKind::error);
    }
    setLoading(false);
}

void CMolvariaApp::OnOpenRecentFile(int index) {
    const auto& entries = m_recentFiles.Entries();
    const auto entry = static_cast<std::size_t>(index);
    if (index < 0 || entry >= entries.size() || !saveModified()) return;
    // A file that can no longer be opened leaves the list.
    if (!openChosenFile(std::string(entries[entry]))) {
        m_recentFiles.Remove(entry);
        if (m_mainFrame) m_mainFrame->SetRecentFiles(m_recentFiles.Entries());
    }
}

void CMolvariaApp::OnFileNew() {
    if (!saveModified()) return;
    setLoading(true);
    NewDocument();
    setLoading(false);
}

void CMolvariaApp::askPrinter() {
    if (m_printerAsked || m_exited) return;
    m_printerAsked = true;
    m_defaultPrinter = std::async(std::launch::async, [this]() -> std::unique_ptr<QPrinter> {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        std::unique_ptr<QPrinter> found =
            info.isNull() ? nullptr : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        QMetaObject::invokeMethod(this, &CMolvariaApp::printerAnswered, Qt::QueuedConnection);
        return found;
    });
}

// The pages shown with the remembered page follow the printer's own.
void CMolvariaApp::printerAnswered() {
    if (m_exited) return;
    printer();
    if (m_document) m_document->SetPageSizeFromPrinter();
}

QPrinter* CMolvariaApp::printer() {
    // The worker's answer serves the first call; later ones ask again, as a printer may have been added.
    if (!m_printerAnswered) {
        askPrinter();
        std::unique_ptr<QPrinter> found = m_defaultPrinter.valid() ? m_defaultPrinter.get() : nullptr;
        m_printerAnswered = true;
        if (!m_printer) m_printer = std::move(found);
        rememberPrinterPage(m_printer.get());
        return m_printer.get();
    }
    if (!m_printer && !QPrinterInfo::defaultPrinter().isNull())
        m_printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    return m_printer.get();
}

namespace {
std::optional<CSize> pageOf(const QPrinter* printer) {
    if (!printer) return std::nullopt;
    const QRectF page = printer->pageLayout().paintRect(QPageLayout::Millimeter);
    return CSize(static_cast<int>(std::lround(page.width())), static_cast<int>(std::lround(page.height())));
}

std::string textOf(const std::optional<CSize>& page) {
    return page ? std::to_string(page->cx) + " " + std::to_string(page->cy) : std::string(kSansImprimante);
}
} // namespace

bool CMolvariaApp::readPrinterPage(const std::string& text, std::optional<CSize>& page) {
    page.reset();
    if (text == kSansImprimante) return true;
    std::istringstream in(text);
    int width = 0, height = 0;
    std::string rest;
    if (!(in >> width >> height) || (in >> rest) || width <= 0 || height <= 0) return false;
    page = CSize(width, height);
    return true;
}

void CMolvariaApp::rememberPrinterPage(const QPrinter* printer) {
    const std::optional<CSize> page = pageOf(printer);
    if (m_pageRemembered && textOf(m_rememberedPage) == textOf(page)) return;
    m_pageRemembered = true;
    m_rememberedPage = page;
    if (m_profile) m_profile->WriteString(kUtil, kCleImprimante, textOf(page));
}

std::optional<CSize> CMolvariaApp::printerPageMillimetres() {
    // Until the printer answers, the page it gave last time.
    if (!m_printerAnswered && m_pageRemembered) return m_rememberedPage;
    return pageOf(printer());
}

void CMolvariaApp::OnFilePrintSetup() {
    if (!printer()) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(m_printer.get(), m_mainFrame.get());
    if (ExecDialog(dialog) == QDialog::Accepted && m_document) m_document->SetPageSizeFromPrinter();
}

void CMolvariaApp::OnAppAbout() {
    CAboutDlg dialog(m_mainFrame.get());
    dialog.exec();
}

void CMolvariaApp::CreateUndoManager() {
    m_undoManager = std::make_unique<CUndoManager>();
    SetUndoManager(m_undoManager.get());
}

void CMolvariaApp::DeleteUndoManager() {
    m_undoManager.reset(); // its destructor clears the accessor
}

void CMolvariaApp::CreateSpeciesDatabase() {
    m_speciesDatabase = std::make_unique<CSorvekDataBase>(m_speciesDatabasePath, &m_database,
                                                          GetBasesPath(kNomCollectionMelanges));
    SetSorvekDataBase(m_speciesDatabase.get());
}

// Unsaved changes are asked about while the main database is still open.
void CMolvariaApp::CloseSpeciesDatabase() {
    if (!m_speciesDatabase) return;
    m_speciesDatabase->SaveIfModified();
    if (GetSorvekDataBase() == m_speciesDatabase.get()) SetSorvekDataBase(nullptr);
    m_speciesDatabase.reset();
}

void CMolvariaApp::CreateEvaluator(const std::string& cheminConstantes, const std::string& cheminFonctions) {
    m_calculateur = std::make_unique<CCalculateur>(std::make_unique<TablesCalculateurCollections>(
        GetBasesPath(NomCollectionCalculateur(kTypeConstantes, cheminConstantes)),
        GetBasesPath(NomCollectionCalculateur(kTypeFonctions, cheminFonctions))));
    SetCalculateur(m_calculateur.get());
    m_commandInterrupt = std::make_unique<CCommandInterrupt>([this](const QString& text) {
        if (m_mainFrame) m_mainFrame->statusBar()->showMessage(text, 1000);
    });
    // Reaction coefficients typed by users are formulas: they go through the side-effect-free evaluator.
    SetReactionEvaluator([](const std::string& expression, double& value) {
        bool ok = false;
        value = GetCalculateur().EvaluateExpression(expression, ok);
        return ok;
    });
}

void CMolvariaApp::DeleteEvaluator() {
    m_commandInterrupt.reset();
    if (!m_calculateur) return;
    SetReactionEvaluator(nullptr);
    if (&GetCalculateur() == m_calculateur.get()) SetCalculateur(nullptr);
    m_calculateur.reset();
}

void CMolvariaApp::NewDocument() {
    if (!m_document) return;
    m_document->OnNewDocument();
    // Made on the study page shown, which is not shown anew: saved as it is, the document reopens there.
    if (m_mainFrame && m_mainFrame->GetLastStudyCode() != m_document->GetCurrentStudyCode())
        m_document->SetCurrentStudyCode(m_mainFrame->GetLastStudyCode());
}
