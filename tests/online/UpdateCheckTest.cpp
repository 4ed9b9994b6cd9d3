// The update check against a web server of the test's own: which files are fetched, skipped
// or kept, and every status the player reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "OnlineTestSupport.h"
#include "online/UpdateCheck.h"

using namespace online_test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const std::string DatabaseBytes = Pattern(3000, 1);
const std::string ProgramBytes = Pattern(5000, 2);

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
        WriteFile(Site() / "database.pck", DatabaseBytes);
        WriteFile(Site() / "database.dwl", "New game database\r\n");
        WriteFile(Site() / "quillon.pck", ProgramBytes);
        WriteFile(Site() / "quillon.dwl", "Quillon 0.2");
        fs::create_directories(Installed());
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
            EXPECT_EQ(entry.path().extension(), ".pck") << entry.path();
    }

    TTempFolder Root;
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
    EXPECT_THAT(seen.GaugeStarts, ElementsAre(3000, 5000));
    EXPECT_EQ(seen.GaugePosition, 5000);
    EXPECT_TRUE(Downloaded);
    EXPECT_TRUE(HoldsBytes(Local() / "database.pck", DatabaseBytes));
    EXPECT_TRUE(HoldsBytes(Local() / "quillon.pck", ProgramBytes));
    ExpectNoPartFiles();

    // Every request asked as the game asks: the descriptions, then the files, in order.
    const std::string requests = ReadFile(RequestLog());
    EXPECT_EQ(requests, "/qstudio/database.dwl\tMozilla/3.0 (compatible; Quillon)\ttext/html, */*\n"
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
    size_t LocalSize;
    bool Fetched;
};

void PrintTo(const TSizeCase& c, std::ostream* out) {
    *out << c.Name;
}

class TSizeRuleTest : public TUpdateCheckTest, public ::testing::WithParamInterface<TSizeCase> {};

TEST_P(TSizeRuleTest, SkipsAFileOfTheAnnouncedSizeAndStillFetchesTheNext) {
    const TSizeCase& c = GetParam();
    const std::string old = Pattern(c.LocalSize, 9);
    const fs::path copy = Root.Path / c.Folder / "database.pck";
    WriteFile(copy, old);
    StartServer();
    const TSeen seen = Run();

    const std::string identical = "Identical size with local file. Skipping file.";
    if (c.Fetched) {
        EXPECT_THAT(seen.Statuses, Not(Contains(identical)));
        EXPECT_TRUE(HoldsBytes(Local() / "database.pck", DatabaseBytes));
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
                         ::testing::Values(TSizeCase{"SameSizeInDataFolder", "local", 3000, false},
                                           TSizeCase{"SameSizeInstalled", "installed", 3000, false},
                                           TSizeCase{"OtherSizeInDataFolder", "local", 2999, true},
                                           TSizeCase{"OtherSizeInstalled", "installed", 3001, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TUpdateCheckTest, LocalNameMatchesWithoutRegardToCase) {
    WriteFile(Local() / "Database.pck", "old");
    StartServer();
    Run();
    EXPECT_TRUE(HoldsBytes(Local() / "Database.pck", DatabaseBytes));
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
    WriteFile(Local() / "database.pck", DatabaseBytes);
    WriteFile(Installed() / "quillon.pck", Pattern(5000, 7));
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
    EXPECT_TRUE(HoldsBytes(Local() / "database.pck", DatabaseBytes));
    EXPECT_FALSE(fs::exists(Local() / "quillon.pck"));
    ExpectNoPartFiles();
}

TEST_F(TUpdateCheckTest, AbortFromAnotherThreadStopsARunningTransfer) {
    const std::string big = Pattern(2'000'000, 3);
    WriteFile(Site() / "quillon.pck", big);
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
    EXPECT_THAT(seen.Log, Contains("quillon.pck: the transfer ended after 2500 of 5000 bytes"));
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

} // namespace
