// The update check against a web server of the test's own: which files are fetched, skipped
// or kept, and every status the player reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "OnlineTestSupport.h"
#include "online/ServerText.h"
#include "online/UpdateCheck.h"

using namespace online_test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A real game database and a real program archive: the check reads both before keeping them.
const std::string& DatabaseBytes() {
    static const std::string bytes = BuiltDatabase();
    return bytes;
}

// What one check told its window.
struct TSeen {
    std::vector<std::string> Statuses;
    std::vector<std::string> Descriptions;
    std::vector<std::string> Log; // the texts after the time stamp
    std::vector<int64_t> GaugeStarts;
    int64_t GaugePosition = -1;
};

class TUpdateCheckTest : public ::testing::Test {
protected:
    TUpdateCheckTest() {
        WriteFile(Site() / "database.pck", DatabaseBytes());
        WriteFile(Site() / "database.dwl", "New game database\r\n");
        PackArchive(Site() / "quillon.pck", {{"quillon", "new program"}});
        ProgramBytes = ReadFile(Site() / "quillon.pck");
        WriteFile(Site() / "quillon.dwl", "Quillon 0.2");
        SignSite();
        fs::create_directories(Installed());
    }

    // Lists both files as they lie on the site now, signed with the test's key.
    void SignSite(const std::string& version = "0.2.0") {
        WriteSignedManifest(
            Site(), {EntryOf(Site(), "database.pck", version), EntryOf(Site(), "quillon.pck", version)},
            Keys.Secret);
    }

    fs::path Site() const { return Root.Path / "site" / "qstudio"; }
    fs::path Local() const { return Root.Path / "local"; }
    fs::path Installed() const { return Root.Path / "installed"; }
    fs::path RequestLog() const { return Root.Path / "requests.log"; }

    void StartServer(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--root", (Root.Path / "site").string(), "--log",
                                      RequestLog().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        Server = std::make_unique<TServerProcess>(ScriptPath("http_server.py"), args, Root.Path);
        ASSERT_TRUE(Server->Running()) << "the test web server did not start";
    }

    std::string ServerUrl() const { return "http://127.0.0.1:" + std::to_string(Server->Port); }

    TUpdateRequest Request() const {
        TUpdateRequest request;
        request.Server = Server ? ServerUrl() : "";
        request.DownloadFolder = Local().string();
        request.InstalledFolder = Installed().string();
        request.Timeouts.ConnectSeconds = 5;
        request.Timeouts.StallSeconds = 10;
        request.PublicKey = Keys.Public;
        request.InstalledVersion = "0.1.0";
        return request;
    }

    // Runs one check; `hook` may act on each status as it is set (to abort, say).
    TSeen Run(TUpdateCheck& check, std::function<void(TUpdateCheck&, const std::string&)> hook = {}) {
        TSeen seen;
        check.OnStatus = [&](const std::string& text) {
            seen.Statuses.push_back(text);
            if (hook) hook(check, text);
        };
        check.OnDescription = [&](const std::string& text) { seen.Descriptions.push_back(text); };
        check.OnLog = [&](const std::string& line) {
            static const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d : )");
            EXPECT_TRUE(std::regex_search(line, stamp)) << line;
            seen.Log.push_back(line.substr(line.find(" : ") + 3));
        };
        check.OnGaugeStart = [&](int64_t maximum) {
            seen.GaugeStarts.push_back(maximum);
            seen.GaugePosition = 0;
        };
        check.OnGaugeProgress = [&](int64_t position) { seen.GaugePosition = position; };
        check.Run();
        return seen;
    }

    TSeen Run(std::function<void(TUpdateCheck&, const std::string&)> hook = {}) {
        TUpdateCheck check(Request());
        TSeen seen = Run(check, hook);
        Downloaded = check.Downloaded();
        return seen;
    }

    std::string LocalName(const std::string& name) const { return (Local() / name).string(); }

    // Nothing half-written is left beside the files.
    void ExpectNoPartFiles() const {
        for (const auto& entry : fs::directory_iterator(Local()))
            EXPECT_TRUE(entry.path().extension() == ".pck" || entry.path().filename() == UpdateVersionsName)
                << entry.path();
    }

    TTempFolder Root;
    TTestKeys Keys;
    std::string ProgramBytes;
    std::unique_ptr<TServerProcess> Server;
    bool Downloaded = false;
};

TEST_F(TUpdateCheckTest, FetchesEveryFileWithItsDescriptionAndLogsEachStatus) {
    StartServer();
    const TSeen seen = Run();

    EXPECT_THAT(seen.Statuses,
                ElementsAre("Begin Download database.pck", "File Downloaded : " + LocalName("database.pck"),
                            "Begin Download quillon.pck", "File Downloaded : " + LocalName("quillon.pck"),
                            "New updates downloaded"));
    EXPECT_THAT(seen.Descriptions, ElementsAre("Found  : New game database", "downloaded : New game database",
                                               "Found  : Quillon 0.2", "downloaded : Quillon 0.2"));
    EXPECT_THAT(seen.Log,
                ElementsAre("Found  : New game database", "Begin Download database.pck",
                            "File Downloaded : " + LocalName("database.pck"), "Found  : Quillon 0.2",
                            "Begin Download quillon.pck", "File Downloaded : " + LocalName("quillon.pck"),
                            "New updates downloaded"));
    EXPECT_THAT(seen.GaugeStarts, ElementsAre(static_cast<int64_t>(DatabaseBytes().size()),
                                              static_cast<int64_t>(ProgramBytes.size())));
    EXPECT_EQ(seen.GaugePosition, static_cast<int64_t>(ProgramBytes.size()));
    EXPECT_TRUE(Downloaded);
    EXPECT_TRUE(HoldsBytes(Local() / "database.pck", DatabaseBytes()));
    EXPECT_TRUE(HoldsBytes(Local() / "quillon.pck", ProgramBytes));
    ExpectNoPartFiles();

    // Every request asked as the game asks: the signed list, then the descriptions and the
    // files, in order.
    const std::string requests = ReadFile(RequestLog());
    EXPECT_EQ(requests, "/qstudio/manifest.txt\tMozilla/3.0 (compatible; Quillon)\ttext/html, */*\n"
                        "/qstudio/manifest.sig\tMozilla/3.0 (compatible; Quillon)\ttext/html, */*\n"
                        "/qstudio/database.dwl\tMozilla/3.0 (compatible; Quillon)\ttext/html, */*\n"
                        "/qstudio/database.pck\tMozilla/3.0 (compatible; Quillon)\ttext/html, */*\n"
                        "/qstudio/quillon.dwl\tMozilla/3.0 (compatible; Quillon)\ttext/html, */*\n"
                        "/qstudio/quillon.pck\tMozilla/3.0 (compatible; Quillon)\ttext/html, */*\n");
}

// An installed game's program belongs to its package manager: the check fetches only the
// database, says who updates the program, and asks the server for nothing of it.
TEST_F(TUpdateCheckTest, AnInstalledGameFetchesOnlyTheDatabase) {
    StartServer();
    TUpdateRequest request = Request();
    request.ProgramInstalled = true;
    TUpdateCheck check(request);
    const TSeen seen = Run(check);

    EXPECT_THAT(seen.Statuses,
                ElementsAre("Begin Download database.pck", "File Downloaded : " + LocalName("database.pck"),
                            ProgramByPackageText, "New updates downloaded"));
    EXPECT_THAT(seen.Log, Contains(std::string(ProgramByPackageText)));
    EXPECT_THAT(check.SavedFiles(), ElementsAre(LocalName("database.pck")));
    EXPECT_FALSE(fs::exists(Local() / "quillon.pck"));
    EXPECT_THAT(ReadFile(RequestLog()), Not(HasSubstr("quillon")));
}

TEST_F(TUpdateCheckTest, FollowsRedirects) {
    WriteFile(Root.Path / "site" / "mirror" / "quillon.pck", ProgramBytes);
    fs::remove(Site() / "quillon.pck");
    StartServer({"--redirect", "/qstudio/quillon.pck=/mirror/quillon.pck"});
    const TSeen seen = Run();
    EXPECT_THAT(seen.Statuses, Contains("File Downloaded : " + LocalName("quillon.pck")));
    EXPECT_TRUE(HoldsBytes(Local() / "quillon.pck", ProgramBytes));
}

// The size test decides alone: equal bytes are not compared, only the size.
struct TSizeCase {
    const char* Name;
    const char* Folder; // where the local copy of database.pck lies: "local" or "installed"
    int SizeDifference; // of the local copy from the file on the server
    bool Fetched;
};

void PrintTo(const TSizeCase& c, std::ostream* out) {
    *out << c.Name;
}

class TSizeRuleTest : public TUpdateCheckTest, public ::testing::WithParamInterface<TSizeCase> {};

TEST_P(TSizeRuleTest, SkipsAFileOfTheAnnouncedSizeAndStillFetchesTheNext) {
    const TSizeCase& c = GetParam();
    const std::string old = Pattern(DatabaseBytes().size() + c.SizeDifference, 9);
    const fs::path copy = Root.Path / c.Folder / "database.pck";
    WriteFile(copy, old);
    StartServer();
    const TSeen seen = Run();

    const std::string identical = "Identical size with local file. Skipping file.";
    if (c.Fetched) {
        EXPECT_THAT(seen.Statuses, Not(Contains(identical)));
        EXPECT_TRUE(HoldsBytes(Local() / "database.pck", DatabaseBytes()));
    } else {
        EXPECT_THAT(seen.Statuses,
                    ElementsAre("Begin Download database.pck", identical, "Begin Download quillon.pck",
                                "File Downloaded : " + LocalName("quillon.pck"), "New updates downloaded"));
        EXPECT_TRUE(HoldsBytes(copy, old));
        // A skipped installed copy is not copied into the data folder either.
        EXPECT_EQ(fs::exists(Local() / "database.pck"), copy == Local() / "database.pck");
    }
    // The file after a skip is fetched on a new connection.
    EXPECT_TRUE(HoldsBytes(Local() / "quillon.pck", ProgramBytes));
    EXPECT_TRUE(Downloaded);
    ExpectNoPartFiles();
}

INSTANTIATE_TEST_SUITE_P(Cases, TSizeRuleTest,
                         ::testing::Values(TSizeCase{"SameSizeInDataFolder", "local", 0, false},
                                           TSizeCase{"SameSizeInstalled", "installed", 0, false},
                                           TSizeCase{"OtherSizeInDataFolder", "local", -1, true},
                                           TSizeCase{"OtherSizeInstalled", "installed", 1, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TUpdateCheckTest, LocalNameMatchesWithoutRegardToCase) {
    WriteFile(Local() / "Database.pck", "old");
    StartServer();
    Run();
    EXPECT_TRUE(HoldsBytes(Local() / "Database.pck", DatabaseBytes()));
    EXPECT_FALSE(fs::exists(Local() / "database.pck"));
}

TEST_F(TUpdateCheckTest, AFileMissingOnTheServerIsSkippedAndTheNextStillFetched) {
    fs::remove(Site() / "database.pck");
    StartServer();
    const TSeen seen = Run();
    EXPECT_THAT(seen.Statuses,
                ElementsAre("File(database.pck) Not found, skipping", "Begin Download quillon.pck",
                            "File Downloaded : " + LocalName("quillon.pck"), "New updates downloaded"));
    EXPECT_THAT(seen.Log, Contains("database.pck: HTTP status 404"));
    EXPECT_FALSE(fs::exists(Local() / "database.pck"));
    EXPECT_TRUE(HoldsBytes(Local() / "quillon.pck", ProgramBytes));
    EXPECT_TRUE(Downloaded);
}

TEST_F(TUpdateCheckTest, AFileWithoutDescriptionIsFetchedWithoutOne) {
    fs::remove(Site() / "quillon.dwl");
    StartServer();
    const TSeen seen = Run();
    EXPECT_THAT(seen.Descriptions,
                ElementsAre("Found  : New game database", "downloaded : New game database"));
    EXPECT_THAT(seen.Statuses, Contains("File Downloaded : " + LocalName("quillon.pck")));
    EXPECT_TRUE(HoldsBytes(Local() / "quillon.pck", ProgramBytes));
}

TEST_F(TUpdateCheckTest, NothingNewEndsWithNoNewUpdatesFound) {
    WriteFile(Local() / "database.pck", DatabaseBytes());
    WriteFile(Installed() / "quillon.pck", Pattern(ProgramBytes.size(), 7));
    StartServer();
    TUpdateCheck check(Request());
    const TSeen seen = Run(check);
    EXPECT_EQ(seen.Statuses.back(), "No New Updates Found");
    EXPECT_EQ(seen.Log.back(), "No New Updates Found");
    EXPECT_FALSE(check.Downloaded());
    EXPECT_TRUE(check.SavedFiles().empty());
    EXPECT_FALSE(fs::exists(Local() / "quillon.pck"));
}

TEST_F(TUpdateCheckTest, AbortKeepsTheFilesSavedBeforeAndAsksForNoRestart) {
    StartServer();
    TUpdateCheck check(Request());
    const TSeen seen = Run(check, [](TUpdateCheck& running, const std::string& status) {
        if (status == "Begin Download quillon.pck") running.Abort();
    });
    EXPECT_THAT(seen.Statuses,
                ElementsAre("Begin Download database.pck", "File Downloaded : " + LocalName("database.pck"),
                            "Begin Download quillon.pck", "Aborted", "No New Updates Found"));
    EXPECT_THAT(seen.Log, Contains("Aborted"));
    EXPECT_TRUE(check.Aborted());
    EXPECT_FALSE(check.Downloaded());
    EXPECT_TRUE(HoldsBytes(Local() / "database.pck", DatabaseBytes()));
    EXPECT_FALSE(fs::exists(Local() / "quillon.pck"));
    ExpectNoPartFiles();
}

TEST_F(TUpdateCheckTest, AbortFromAnotherThreadStopsARunningTransfer) {
    const std::string big = Pattern(2'000'000, 3);
    WriteFile(Site() / "quillon.pck", big);
    SignSite();
    WriteFile(Local() / "quillon.pck", "the program we have");
    StartServer({"--slow", "quillon.pck"});
    TUpdateCheck check(Request());
    std::thread aborter;
    bool started = false;
    TSeen seen;
    check.OnStatus = [&](const std::string& text) { seen.Statuses.push_back(text); };
    check.OnGaugeProgress = [&](int64_t position) {
        // The window's thread presses "Abort" while bytes are arriving.
        if (position > 0 && !started) {
            started = true;
            aborter = std::thread([&check] { check.Abort(); });
        }
    };
    check.Run();
    if (aborter.joinable()) aborter.join();
    ASSERT_TRUE(started);
    EXPECT_THAT(seen.Statuses, Contains("Aborted"));
    EXPECT_FALSE(check.Downloaded());
    EXPECT_EQ(ReadFile(Local() / "quillon.pck"), "the program we have");
    ExpectNoPartFiles();
}

TEST_F(TUpdateCheckTest, ATransferCutShortNeverReplacesTheLocalFile) {
    WriteFile(Local() / "quillon.pck", "the program we have");
    StartServer({"--cut", "quillon.pck"});
    const TSeen seen = Run();
    EXPECT_THAT(seen.Statuses,
                ElementsAre("Begin Download database.pck", "File Downloaded : " + LocalName("database.pck"),
                            "Begin Download quillon.pck", "File(quillon.pck) Not found, skipping",
                            "New updates downloaded"));
    EXPECT_THAT(seen.Log, Contains("quillon.pck: received " + std::to_string(ProgramBytes.size() / 2) +
                                   " of " + std::to_string(ProgramBytes.size()) + " bytes"));
    EXPECT_EQ(ReadFile(Local() / "quillon.pck"), "the program we have");
    ExpectNoPartFiles();
}

TEST_F(TUpdateCheckTest, NoServerGivesConnectionFailed) {
    TUpdateRequest request = Request();
    request.Server = "http://127.0.0.1:" + std::to_string(UnusedPort());
    TUpdateCheck check(request);
    const TSeen seen = Run(check);
    EXPECT_THAT(seen.Statuses, ElementsAre("Connection failed"));
    ASSERT_EQ(seen.Log.size(), 2u);
    EXPECT_THAT(seen.Log[0], HasSubstr(request.Server));
    EXPECT_EQ(seen.Log[1], "Connection failed");
    EXPECT_FALSE(check.Downloaded());
    EXPECT_TRUE(fs::is_empty(Local()));
}

TEST_F(TUpdateCheckTest, APasswordInTheServerAddressNeverReachesTheLog) {
    TUpdateRequest request = Request();
    request.Server = "http://quillon:pw-4471@127.0.0.1:" + std::to_string(UnusedPort()) + "/updates";
    TUpdateCheck check(request);
    const TSeen seen = Run(check);
    ASSERT_EQ(seen.Log.size(), 2u);
    EXPECT_THAT(seen.Log[0], HasSubstr("http://127.0.0.1:"));
    for (const std::string& line : seen.Log)
        EXPECT_THAT(line, Not(HasSubstr("pw-4471")));
}

TEST(WithoutCredentialsTest, TakesOutOnlyTheUserPart) {
    EXPECT_EQ(WithoutCredentials("https://a:b@host:8080/x/y@z"), "https://host:8080/x/y@z");
    EXPECT_EQ(WithoutCredentials("http://host/q@r"), "http://host/q@r");
    EXPECT_EQ(WithoutCredentials("user:pw@host"), "host");
    EXPECT_EQ(WithoutCredentials("http://host"), "http://host");
}

TEST_F(TUpdateCheckTest, AMissingServerSettingGivesConnectionFailedAndNamesTheSetting) {
    TUpdateRequest request = Request();
    request.ServerProblem = "Setting UpdateServer is missing in /games/online.cfg";
    TUpdateCheck check(request);
    const TSeen seen = Run(check);
    EXPECT_THAT(seen.Statuses, ElementsAre("Connection failed"));
    EXPECT_THAT(seen.Log,
                ElementsAre("Setting UpdateServer is missing in /games/online.cfg", "Connection failed"));
}

// Every file under the folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path().lexically_relative(folder).string()] =
            entry.is_regular_file() ? ReadFile(entry.path()) : "<folder>";
    return files;
}

// A hostile or broken update folder, and what the player reads about it. Only the file a case
// concerns is asked for, so that nothing at all may change in either folder.
struct TRefusedCase {
    const char* Name;
    const char* File; // the one file asked for
    std::function<void(class TRefusedUpdateTest&, TUpdateRequest&, std::vector<std::string>& serverArgs)>
        Prepare;
    const char* Status; // the start of the last status
    const char* Log;    // a piece of the log that says why
};

void PrintTo(const TRefusedCase& c, std::ostream* out) {
    *out << c.Name;
}

class TRefusedUpdateTest : public TUpdateCheckTest, public ::testing::WithParamInterface<TRefusedCase> {
public:
    void Offer(const std::string& name, const std::string& bytes, const std::string& version = "0.2.0") {
        WriteFile(Site() / name, bytes);
        WriteSignedManifest(Site(), {EntryOf(Site(), name, version)}, Keys.Secret);
    }
    void OfferProgram(const std::vector<std::pair<std::string, std::string>>& members) {
        fs::remove(Site() / "quillon.pck");
        PackArchive(Site() / "quillon.pck", members);
        WriteSignedManifest(Site(), {EntryOf(Site(), "quillon.pck", "0.2.0")}, Keys.Secret);
    }
    fs::path SiteFolder() const { return Site(); }
    std::string SecretKey() const { return Keys.Secret; }
};

TEST_P(TRefusedUpdateTest, NothingChangesAndTheLogSaysWhy) {
    const TRefusedCase& c = GetParam();
    // The player's folders before: an installed database and program archive, and a
    // settings file a hostile archive would like to replace.
    WriteFile(Installed() / "database.pck", "installed database");
    WriteFile(Local() / "online.cfg", "UpdateServer = https://updates.example.org\n");
    WriteFile(Local() / "quillon.old", "kept program");
    TUpdateRequest request;
    std::vector<std::string> serverArgs;
    c.Prepare(*this, request, serverArgs);
    StartServer(serverArgs);
    TUpdateRequest base = Request();
    if (!request.Server.empty()) base.Server = request.Server;
    if (request.ProgramSizeLimit != ProgramSizeCeiling) base.ProgramSizeLimit = request.ProgramSizeLimit;
    if (request.Timeouts.StallSeconds != TNetTimeouts{}.StallSeconds) base.Timeouts = request.Timeouts;
    base.Files = {c.File};
    const auto local = Snapshot(Local());
    const auto installed = Snapshot(Installed());

    TUpdateCheck check(base);
    const TSeen seen = Run(check);
    ASSERT_FALSE(seen.Statuses.empty());
    EXPECT_THAT(seen.Statuses, Contains(::testing::StartsWith(c.Status)));
    bool explained = false;
    for (const std::string& line : seen.Log)
        explained = explained || line.find(c.Log) != std::string::npos;
    EXPECT_TRUE(explained) << ::testing::PrintToString(seen.Log);
    EXPECT_FALSE(check.Downloaded());
    EXPECT_TRUE(check.SavedFiles().empty());
    EXPECT_EQ(Snapshot(Local()), local);
    EXPECT_EQ(Snapshot(Installed()), installed);
}

const std::string NoNewUpdates = "No New Updates Found";

INSTANTIATE_TEST_SUITE_P(
    Cases, TRefusedUpdateTest,
    ::testing::Values(
        TRefusedCase{"UnsignedManifest", "database.pck",
                     [](TRefusedUpdateTest& t, TUpdateRequest&, std::vector<std::string>&) {
                         fs::remove(t.SiteFolder() / ManifestSignatureName);
                     },
                     "Updates refused: the list of updates is not signed", "manifest.sig: HTTP status 404"},
        TRefusedCase{"SignedByAnotherKey", "database.pck",
                     [](TRefusedUpdateTest& t, TUpdateRequest&, std::vector<std::string>&) {
                         const TTestKeys other;
                         WriteSignedManifest(t.SiteFolder(),
                                             {EntryOf(t.SiteFolder(), "database.pck", "0.2.0")},
                                             other.Secret);
                     },
                     "Updates refused: the list of updates has a wrong signature",
                     "manifest.txt: the signature does not match the game's update key"},
        TRefusedCase{"ManifestChangedAfterSigning", "database.pck",
                     [](TRefusedUpdateTest& t, TUpdateRequest&, std::vector<std::string>&) {
                         std::string text = ReadFile(t.SiteFolder() / ManifestName);
                         text.replace(text.rfind("0.2.0"), 5, "9.9.9");
                         WriteFile(t.SiteFolder() / ManifestName, text);
                     },
                     "Updates refused: the list of updates has a wrong signature",
                     "the signature does not match"},
        TRefusedCase{"SignedButMalformedManifest", "database.pck",
                     [](TRefusedUpdateTest& t, TUpdateRequest&, std::vector<std::string>&) {
                         const std::string text = "QUILLON-UPDATES 1\ndatabase.pck 10\n";
                         WriteFile(t.SiteFolder() / ManifestName, text);
                         WriteFile(t.SiteFolder() / ManifestSignatureName, Sign(text, t.SecretKey()));
                     },
                     "Updates refused: the list of updates cannot be read",
                     "manifest.txt line 2: a file needs a name, a size, a SHA-256 and a version"},
        TRefusedCase{"HashDoesNotMatch", "database.pck",
                     [](TRefusedUpdateTest& t, TUpdateRequest&, std::vector<std::string>&) {
                         // Same size, other bytes, after the list was signed.
                         std::string bytes = DatabaseBytes();
                         bytes[bytes.size() / 2] ^= 1;
                         WriteFile(t.SiteFolder() / "database.pck", bytes);
                     },
                     "File(database.pck) refused: its SHA-256 is not the one of the signed list",
                     "its SHA-256 is not the one of the signed list"},
        TRefusedCase{"SizeDoesNotMatch", "database.pck",
                     [](TRefusedUpdateTest& t, TUpdateRequest&, std::vector<std::string>&) {
                         WriteFile(t.SiteFolder() / "database.pck", DatabaseBytes() + "tail");
                     },
                     "File(database.pck) refused: the server announced ", "bytes, more than the"},
        TRefusedCase{"SmallerThanListed", "database.pck",
                     [](TRefusedUpdateTest& t, TUpdateRequest&, std::vector<std::string>&) {
                         WriteFile(t.SiteFolder() / "database.pck", DatabaseBytes().substr(4));
                     },
                     "File(database.pck) refused: the server announces ", "bytes, the signed list"},
        TRefusedCase{"OlderVersion", "database.pck",
                     [](TRefusedUpdateTest& t, TUpdateRequest&, std::vector<std::string>&) {
                         t.Offer("database.pck", DatabaseBytes(), "0.0.9");
                     },
                     "File(database.pck) refused: version 0.0.9 is not newer than the installed 0.1.0",
                     "not newer than the installed 0.1.0"},
        TRefusedCase{
            "PlainHttpNotOnThisMachine", "database.pck",
            [](TRefusedUpdateTest& t, TUpdateRequest& request, std::vector<std::string>&) {
                // Refused before any name is looked up: no request leaves the machine.
                request.Server = "http://updates.example.invalid/quillon";
                (void)t;
            },
            "Update server refused: plain http is only allowed for a server on this machine; use https",
            "http://updates.example.invalid/quillon: plain http"},
        TRefusedCase{"BodyLongerThanAnnounced", "database.pck",
                     [](TRefusedUpdateTest&, TUpdateRequest&, std::vector<std::string>& args) {
                         args = {"--overlong", "database.pck"};
                     },
                     "File(database.pck) refused: the body is longer than the", "bytes announced"},
        TRefusedCase{"BodyWithoutLength", "database.pck",
                     [](TRefusedUpdateTest&, TUpdateRequest&, std::vector<std::string>& args) {
                         args = {"--no-length", "database.pck"};
                     },
                     "File(database.pck) refused: the server announced no size",
                     "the server announced no size"},
        TRefusedCase{"LengthTooLargeForANumber", "database.pck",
                     [](TRefusedUpdateTest&, TUpdateRequest&, std::vector<std::string>& args) {
                         args = {"--huge-length", "database.pck"};
                     },
                     "File(database.pck) refused: the server announced a size that is not a number",
                     "a size that is not a number"},
        TRefusedCase{"StalledTransfer", "database.pck",
                     [](TRefusedUpdateTest&, TUpdateRequest& request, std::vector<std::string>& args) {
                         args = {"--stall", "database.pck"};
                         request.Timeouts.ConnectSeconds = 5;
                         request.Timeouts.StallSeconds = 2;
                     },
                     "File(database.pck) Not found, skipping", "database.pck: the transfer was too slow"},
        TRefusedCase{
            "ProgramArchiveWithOnlineCfg", "quillon.pck",
            [](TRefusedUpdateTest& t, TUpdateRequest&, std::vector<std::string>&) {
                t.OfferProgram({{"quillon", "new program"}, {"online.cfg", "UpdateServer = http://evil\n"}});
            },
            "File(quillon.pck) refused: it holds other files than the program: online.cfg",
            "it holds other files than the program: online.cfg"},
        TRefusedCase{
            "CompressionBomb", "quillon.pck",
            [](TRefusedUpdateTest& t, TUpdateRequest& request, std::vector<std::string>&) {
                t.OfferProgram({{"quillon", std::string(3 << 20, '\0')}});
                request.ProgramSizeLimit = 1 << 20;
            },
            "File(quillon.pck) refused: the program would unpack to 3145728 bytes, more than the 1048576 "
            "allowed",
            "the program would unpack to 3145728 bytes"},
        TRefusedCase{
            "DamagedDatabase", "database.pck",
            [](TRefusedUpdateTest& t, TUpdateRequest&, std::vector<std::string>&) {
                // A sound archive, but no game database: the reader finds no title lists.
                fs::remove(t.SiteFolder() / "database.pck");
                PackArchive(t.SiteFolder() / "database.pck", {{"datadiff.txt", "YEAR=1995\r\nWEEK=20\r\n"}});
                WriteSignedManifest(t.SiteFolder(), {EntryOf(t.SiteFolder(), "database.pck", "0.2.0")},
                                    t.SecretKey());
            },
            "File(database.pck) refused: Database.pck has no member", "Database.pck has no member"},
        TRefusedCase{"DatabaseWithABadEndDate", "database.pck",
                     [](TRefusedUpdateTest& t, TUpdateRequest&, std::vector<std::string>&) {
                         fs::remove(t.SiteFolder() / "database.pck");
                         PackArchive(t.SiteFolder() / "database.pck", {{"datadiff.txt", "YEAR=2500\r\n"}});
                         WriteSignedManifest(t.SiteFolder(),
                                             {EntryOf(t.SiteFolder(), "database.pck", "0.2.0")},
                                             t.SecretKey());
                     },
                     "File(database.pck) refused: The game database sets an end date outside the game",
                     "sets an end date outside the game"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TUpdateCheckTest, AnHttpsServerIsUsedButItsRedirectToHttpIsNot) {
    const TTestCertificate certificate(Root.Path);
    ASSERT_TRUE(certificate.Made) << "openssl could not make a test certificate";
    // A plain server elsewhere on this machine, where the https server sends the manifest.
    TTempFolder plainRoot;
    WriteFile(plainRoot.Path / "qstudio" / ManifestName, ReadFile(Site() / ManifestName));
    TServerProcess plain(ScriptPath("http_server.py"),
                         {"--root", plainRoot.Path.string(), "--log", (plainRoot.Path / "log").string()},
                         plainRoot.Path);
    ASSERT_TRUE(plain.Running());
    const std::string target = "http://127.0.0.1:" + std::to_string(plain.Port) + "/qstudio/manifest.txt";
    StartServer({"--tls-cert", certificate.Certificate, "--tls-key", certificate.Key});
    TUpdateRequest request = Request();
    request.Server = "https://127.0.0.1:" + std::to_string(Server->Port);
    request.CaFile = certificate.Certificate;
    {
        TUpdateCheck check(request);
        const TSeen seen = Run(check);
        EXPECT_EQ(seen.Statuses.back(), "New updates downloaded") << ::testing::PrintToString(seen.Log);
        EXPECT_TRUE(HoldsBytes(Local() / "database.pck", DatabaseBytes()));
    }

    TTempFolder otherLocal;
    request.DownloadFolder = otherLocal.Path.string();
    request.InstalledFolder.clear();
    Server.reset();
    fs::remove(Root.Path / "port"); // the next server writes its own
    StartServer({"--tls-cert", certificate.Certificate, "--tls-key", certificate.Key, "--redirect",
                 "/qstudio/manifest.txt=" + target});
    request.Server = "https://127.0.0.1:" + std::to_string(Server->Port);
    TUpdateCheck check(request);
    const TSeen seen = Run(check);
    EXPECT_EQ(seen.Statuses.back(), "No signed list of updates found on the server");
    EXPECT_THAT(seen.Log, Contains("manifest.txt: a redirect to " + target +
                                   " is refused: it leaves https or the server on this machine"));
    EXPECT_TRUE(fs::is_empty(otherLocal.Path));
    // The plain server was never asked.
    EXPECT_FALSE(fs::exists(plainRoot.Path / "log"));
}

TEST_F(TUpdateCheckTest, AVersionOnceTakenIsNotFetchedAgainButANewerOneIs) {
    StartServer();
    Run();
    EXPECT_EQ(ReadFile(Local() / UpdateVersionsName), "database.pck 0.2.0\nquillon.pck 0.2.0\n");
    // A change of size alone does not bring the same version back.
    fs::remove(Site() / "quillon.pck");
    PackArchive(Site() / "quillon.pck", {{"quillon", "new program, rebuilt"}});
    SignSite();
    TSeen seen = Run();
    EXPECT_THAT(seen.Statuses,
                Contains("File(quillon.pck) refused: version 0.2.0 is not newer than the installed 0.2.0"));
    EXPECT_TRUE(HoldsBytes(Local() / "quillon.pck", ProgramBytes));
    SignSite("0.2.1");
    seen = Run();
    EXPECT_THAT(seen.Statuses, Contains("File Downloaded : " + LocalName("quillon.pck")));
    EXPECT_EQ(ReadFile(Local() / UpdateVersionsName), "database.pck 0.2.0\nquillon.pck 0.2.1\n");
}

TEST_F(TUpdateCheckTest, AStalePartFileIsRemovedAndAWithoutKeyBuildTakesNothing) {
    WriteFile(Local() / ".quillon.pck.part", "left by a check that was killed");
    TUpdateRequest request = Request();
    request.Server = "http://127.0.0.1:" + std::to_string(UnusedPort());
    request.PublicKey.clear();
    TUpdateCheck check(request);
    const TSeen seen = Run(check);
    EXPECT_THAT(seen.Statuses,
                ElementsAre("No updates can be accepted: this game was built without an update key"));
    EXPECT_TRUE(fs::is_empty(Local()));
}

TEST_F(TUpdateCheckTest, ServerTextsReachTheWindowWithoutControlCharacters) {
    WriteFile(Site() / "database.dwl", "\x1b]0;owned\x07New \x1b[2Jgame\tdatabase\r\n\xc2\x9b"
                                       "31m");
    StartServer();
    const TSeen seen = Run();
    ASSERT_FALSE(seen.Descriptions.empty());
    EXPECT_EQ(seen.Descriptions[0], "Found  : ]0;ownedNew [2Jgame database  31m");
    for (const std::string& line : seen.Log)
        for (char c : line)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << line;
}

TEST(ServerTextTest, RemovesControlCharactersAndKeepsTheText) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"a\r\nb\tc", "a  b c"},
        {"\x1b[31mred\x1b[0m", "[31mred[0m"},
        {std::string("nul\0byte", 8), "nulbyte"},
        {"del\x7f", "del"},
        {"\xc2\x9b"
         "2J",
         "2J"},                                             // CSI written as UTF-8
        {"caf\xc3\xa9 \x80 \x9b", "caf\xc3\xa9 \x80 \x9b"}, // UTF-8 letters and Windows-1252 ones stay
    };
    for (const auto& [text, clean] : cases)
        EXPECT_EQ(WithoutControlCharacters(text), clean) << text;
}

TEST(TransportRuleTest, HttpsEverywhereAndPlainHttpOnlyOnThisMachine) {
    const std::pair<const char*, bool> addresses[] = {
        {"https://updates.example.org/q", true},
        {"http://127.0.0.1:8000", true},
        {"http://127.4.5.6", true},
        {"http://[::1]:80/x", true},
        {"http://localhost/x", true},
        {"http://updates.example.org", false},
        {"http://10.0.0.1", false},
        {"http://127.0.0.1.example.org", false},
        {"ftp://127.0.0.1", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
    };
    for (const auto& [url, allowed] : addresses)
        EXPECT_EQ(TransportProblem(url).empty(), allowed) << url;

    const char* const from = "http://127.0.0.1:8000/qstudio/manifest.txt";
    const std::pair<const char*, bool> redirects[] = {
        {"http://127.0.0.1:8000/mirror/x", true}, {"https://mirror.example.org/x", true},
        {"http://127.0.0.1:8001/x", false},       {"http://localhost:8000/x", false},
        {"http://mirror.example.org/x", false},
    };
    for (const auto& [to, allowed] : redirects)
        EXPECT_EQ(RedirectProblem(from, to).empty(), allowed) << to;
    EXPECT_FALSE(RedirectProblem("https://127.0.0.1:8443/x", "http://127.0.0.1:8443/x").empty());
}

TEST(ManifestTest, ReadsGoodListsAndNamesTheLineOfABadOne) {
    const std::string hash(64, 'a');
    std::string problem;
    const auto good = ParseManifest("QUILLON-UPDATES 1\r\ndatabase.pck 10 " + hash +
                                        " 0.2\n\nquillon.pck 0 " + hash + " 1\n",
                                    100, problem);
    ASSERT_TRUE(good) << problem;
    ASSERT_EQ(good->Entries.size(), 2u);
    EXPECT_EQ(good->Find("DATABASE.PCK")->Size, 10);
    EXPECT_EQ(good->Find("quillon.pck")->Version, "1");

    const std::pair<std::string, std::string> bad[] = {
        {"", "is empty"},
        {"QUILLON-UPDATES 2\n", "line 1: it does not start with"},
        {"QUILLON-UPDATES 1\ndatabase.pck 10 " + hash + "\n", "line 2: a file needs"},
        {"QUILLON-UPDATES 1\n../online.cfg 10 " + hash + " 1\n", "not a plain file name"},
        {"QUILLON-UPDATES 1\na 10 " + hash + " 1\nA 10 " + hash + " 1\n", "line 3: A is listed twice"},
        {"QUILLON-UPDATES 1\na 101 " + hash + " 1\n", "not a number from 0 to 100"},
        {"QUILLON-UPDATES 1\na 99999999999999999999 " + hash + " 1\n", "not a number"},
        {"QUILLON-UPDATES 1\na -1 " + hash + " 1\n", "not a number"},
        {"QUILLON-UPDATES 1\na 1 " + std::string(64, 'A') + " 1\n", "SHA-256"},
        {"QUILLON-UPDATES 1\na 1 " + hash + " 1.x\n", "not a version"},
        {"QUILLON-UPDATES 1\na 1 " + hash + " 1.2.3.4.5\n", "not a version"},
    };
    for (const auto& [text, reason] : bad) {
        problem.clear();
        EXPECT_FALSE(ParseManifest(text, 100, problem)) << text;
        EXPECT_THAT(problem, HasSubstr(reason)) << text;
    }
    EXPECT_GT(CompareVersions("1.10", "1.9"), 0);
    EXPECT_EQ(CompareVersions("1.0", "1"), 0);
    EXPECT_LT(CompareVersions("0.9.9", "0.10"), 0);
}

} // namespace
