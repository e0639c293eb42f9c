#include "cloud/page/BrowseCloudLayersDlg.h"

#include <gmock/gmock.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <set>

#include "cloud/page/CloudListPane.h"
#include "cloud/page/tests/FakeCloud.h"
#include "dialog/grid/GridView.h"
#include "dialog/testing/ScriptedServices.h"
#include "support/Format.h"

namespace orvex::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Names = std::vector<std::wstring>;

constexpr const char* kSecret = "5ec4e7";

std::string LayerJson(const std::string& name, const std::string& id) {
    return R"({"name":")" + name + R"(","type":"LAZ","wkt":"PROJCS[\"x\"]","bytes":1610612736,"points":12,)" +
           R"("crs":"EPSG:25832","url":"https://h/)" + id + ".laz?X-Amz-Signature=" + kSecret +
           R"(","id":")" + id + R"(","project":"p"})";
}

/// A page of layers called by their ids.
std::string Listing(const std::vector<std::string>& ids, const std::string& next = {}) {
    std::string json = R"({"next":")" + next + R"(","layers":[)";
    for (const std::string& id : ids) {
        json += (json.back() == '[' ? "" : ",") + LayerJson(id, id);
    }
    return json + "]}";
}

class BrowseCloudLayers : public ::testing::Test, protected ScriptedServices {
  protected:
    BrowseCloudLayers() {
        hostObjects.account = FakeAccount{L"anna", L"https://cloud.example/v", L"t0ken"};
        cloud->Set("projects", {.projects = {{"Bay", "p1"}, {"Coast", "p2"}, {"Dunes", "p3"}}});
        cloud->Set("p1", {.json = Listing({"a", "b", "c"})});
        cloud->Set("p2", {.json = Listing({"d", "e"})});
        cloud->Set("p3", {.json = Listing({})});
    }
    ~BrowseCloudLayers() override {
        dialog.reset();
        for (const char* page : {"projects", "p1", "p2", "p3", "p1@2"}) {
            cloud->Release(page);
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return cloud->Running() == 0; }));
    }

    void Open() {
        dialog =
            std::make_unique<BrowseCloudLayersDlg>(nullptr, services, nullptr, FakeCloud::Library(cloud));
        for (auto* model : {&Model("projects"), &Model("layers")}) {
            new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
        }
        dialog->show();
        dialog->activateWindow();
    }
    /// Opens the dialog, and waits for the first project's layers.
    void OpenAndRead() {
        Open();
        ASSERT_TRUE(Until([this] { return Layers() == Names{L"a", L"b", L"c"}; }));
        ASSERT_TRUE(Until([this] { return IsIdle("layers") && IsIdle("projects"); }));
    }
    template <typename Condition>
    static bool Until(Condition condition) {
        return QTest::qWaitFor(condition, 30'000);
    }

    template <typename Widget>
    Widget& Find(const char* name) const {
        auto* widget = dialog->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    CloudListPane& Pane(const char* list) const { return Find<CloudListPane>(list); }
    GridView& Grid(const char* list) const { return Pane(list).Grid(); }
    GridModel& Model(const char* list) const { return *static_cast<GridModel*>(Grid(list).Table()->model()); }
    bool IsIdle(const char* list) const { return Pane(list).State() == CloudListState::Idle; }
    bool HasFailed(const char* list) const { return Pane(list).State() == CloudListState::Failed; }
    std::wstring Status(const char* list) const {
        return ToWide(Find<QLabel>((std::string(list) + "Status").c_str()).text());
    }
    std::wstring Message(const char* list) const { return ToWide(Grid(list).ShownMessage()); }
    Names Column(const char* list, int column) const {
        const GridModel& model = Model(list);
        Names names;
        for (int row = 0; row < model.rowCount(); ++row) {
            names.push_back(model.CellText(model.RecordOfRow(row), column));
        }
        return names;
    }
    Names Layers() const { return Column("layers", 0); }
    void Click(const char* button) const {
        QTest::mouseClick(&Find<QAbstractButton>(button), Qt::LeftButton);
    }
    QPoint At(const char* list, int row) const {
        return {8, Grid(list).Table()->rowViewportPosition(row) + 4};
    }
    void ClickRow(const char* list, int row, Qt::KeyboardModifiers keys = {}) const {
        QTest::mouseClick(Grid(list).Table()->viewport(), Qt::LeftButton, keys, At(list, row));
    }
    void Type(const char* list, const char* text) const {
        auto* words = Pane(list).findChild<QLineEdit*>(QStringLiteral("filterWords"));
        words->clear();
        QTest::keyClicks(words, QLatin1String(text));
    }
    Names Selected() const {
        Names names;
        for (const CloudLayer& layer : dialog->SelectedLayers()) {
            names.push_back(layer.name);
        }
        return names;
    }
    bool CanAdd() const { return Find<QPushButton>("ok").isEnabled(); }

    std::shared_ptr<FakeCloud> cloud = std::make_shared<FakeCloud>();
    std::unique_ptr<BrowseCloudLayersDlg> dialog;
};

TEST_F(BrowseCloudLayers, ColumnsTextsAndRows) {
    cloud->Set("projects", {.projects = {{"Cycle - Archiv", "p1"},
                                         {"Cycle - Archive", "x1"},
                                         {"Bay Cycle - Archive 7", "x2"},
                                         {"K\xC3\xBCste", "p2"}}});
    OpenAndRead();
    EXPECT_EQ(Column("projects", 0), (Names{L"Cycle - Archiv", L"K\u00FCste"}));
    EXPECT_EQ(Column("projects", 1), (Names{L"p1", L"p2"}));
    EXPECT_THAT(Grid("projects").ShownColumns(), ElementsAre(0));
    EXPECT_THAT(Grid("layers").ShownColumns(), ElementsAre(0, 1, 2, 3, 4, 5, 6));
    const std::vector<unsigned> captions{3391, 3392, 0, 3393, 3394, 3395, 3396, 3397, 3398, 3399};
    const auto columns = Model("layers").Columns();
    ASSERT_EQ(columns.size(), captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(columns[i].width, i == 0 || i == 2 ? 200 : 100) << i;
        EXPECT_EQ(Text(columns[i].caption), i == 2 ? L"WKT" : Text(StringId{captions[i]})) << i;
    }
    EXPECT_EQ(Column("layers", 3).front(), L"1.500");
    EXPECT_EQ(Column("layers", 6).front(), Text(text::kUnknown));
    EXPECT_EQ(ToWide(dialog->windowTitle()), Text(text::kCloudBrowserTitle));
    EXPECT_EQ(Status("projects"), FormatText(Text(text::kCloudProjectCount), {2}));
    EXPECT_EQ(Status("layers"), FormatText(Text(text::kCloudLayerCount), {3}));
    EXPECT_THAT(prompts.shown, IsEmpty());
    EXPECT_THAT(cloud->Tokens(), ElementsAre(L"t0ken"));
}

TEST_F(BrowseCloudLayers, NobodyIsSignedIn) {
    for (const std::int32_t result : {kHostOk, kHostNotImplemented}) {
        hostObjects.account.reset();
        hostObjects.accountResult = result;
        Open();
        ASSERT_TRUE(Until([this] { return !Message("projects").empty(); }));
        EXPECT_EQ(Message("projects"), Text(text::kCloudNotSignedIn));
        EXPECT_EQ(Message("layers"), L"");
        EXPECT_FALSE(CanAdd());
        EXPECT_THAT(prompts.shown, IsEmpty());
        EXPECT_THAT(cloud->Asked(), IsEmpty());
    }
    // A host that fails is another matter.
    hostObjects.accountResult = kHostFail;
    Open();
    ASSERT_TRUE(Until([this] { return !prompts.shown.empty(); }));
    EXPECT_EQ(prompts.shown.front().text,
              L"An exception occurred in PopulateFolders():\n\n" +
                  FormatText(Text(text::kCloudAccountFailed), {static_cast<std::uint32_t>(kHostFail)}));
    // Signed in meanwhile.
    hostObjects.accountResult = kHostOk;
    hostObjects.account = FakeAccount{L"anna", L"https://cloud.example/v", L"t0ken"};
    Click("projectsContinue");
    EXPECT_TRUE(Until([this] { return Layers().size() == 3; }));
}

TEST_F(BrowseCloudLayers, RowsAppearPageByPage) {
    cloud->Set("projects", {.projects = {{"Bay", "p1"}}, .next = "2"});
    cloud->Set("projects@2", {.projects = {{"Bay", "p1"}, {"Coast", "p2"}}, .isHeld = true});
    cloud->Set("p1", {.json = Listing({"a", "b"}, "2")});
    cloud->Set("p1@2", {.json = Listing({"b", "c"}), .waiting = L"h is busy.", .isHeld = true});
    Open();
    // A listing may change while it is read: what was there already is not there twice.
    ASSERT_TRUE(Until([this] { return Layers() == Names{L"a", L"b"} && Status("layers") == L"h is busy."; }));
    EXPECT_EQ(Column("projects", 0), Names{L"Bay"});
    EXPECT_EQ(Status("projects"), FormatText(Text(text::kCloudSoFar), {Text(text::kCloudOneProject)}));
    EXPECT_TRUE(Find<QWidget>("layersBusy").isVisible());
    ClickRow("layers", 1);
    cloud->Release("p1@2");
    cloud->Release("projects@2");
    ASSERT_TRUE(Until([this] { return IsIdle("layers") && IsIdle("projects"); }));
    EXPECT_EQ(Layers(), (Names{L"a", L"b", L"c"}));
    EXPECT_EQ(Column("projects", 0), (Names{L"Bay", L"Coast"}));
    EXPECT_THAT(Grid("layers").SelectedRows(), ElementsAre(1));
    EXPECT_FALSE(Find<QWidget>("layersBusy").isVisible());
}

TEST_F(BrowseCloudLayers, LayersArePickedInSeveralProjects) {
    OpenAndRead();
    EXPECT_FALSE(CanAdd());
    ClickRow("layers", 0);
    ClickRow("layers", 2, Qt::ControlModifier);
    EXPECT_TRUE(CanAdd());
    ClickRow("projects", 1);
    ASSERT_TRUE(Until([this] { return Layers().size() == 2; }));
    EXPECT_TRUE(CanAdd());
    ClickRow("layers", 1);
    EXPECT_THAT(Status("layers"), HasSubstr(FormatText(Text(text::kCloudSelectedElsewhere), {3, 2})));
    // Those of a project that is shown again are selected there, and can be deselected.
    ClickRow("projects", 0);
    ASSERT_TRUE(Until([this] { return Layers().size() == 3 && Grid("layers").SelectedRows().size() == 2; }));
    EXPECT_THAT(Grid("layers").SelectedRows(), ElementsAre(0, 2));
    ClickRow("layers", 0, Qt::ControlModifier);
    Click("ok");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Selected(), (Names{L"e", L"c"}));
    EXPECT_EQ(dialog->SelectedLayers().back().url, L"https://h/c.laz?X-Amz-Signature=5ec4e7");
}

TEST_F(BrowseCloudLayers, WhatIsSelectedElsewhereCanBeDropped) {
    OpenAndRead();
    ClickRow("layers", 0);
    ClickRow("projects", 1);
    ASSERT_TRUE(Until([this] { return Layers().size() == 2; }));
    Click("layersDeselect");
    EXPECT_FALSE(CanAdd());
    EXPECT_FALSE(Find<QWidget>("layersDeselect").isVisible());
    ClickRow("layers", 1);
    // A layer that its project no longer has is not added either.
    ClickRow("projects", 0);
    ASSERT_TRUE(Until([this] { return Layers().size() == 3; }));
    cloud->Set("p2", {.json = Listing({"d"})});
    ClickRow("projects", 1);
    ASSERT_TRUE(Until([this] { return Layers() == Names{L"d"} && IsIdle("layers"); }));
    EXPECT_FALSE(CanAdd());
}

TEST_F(BrowseCloudLayers, WaysToEnd) {
    OpenAndRead();
    ClickRow("layers", 1);
    QTest::mouseDClick(Grid("layers").Table()->viewport(), Qt::LeftButton, {}, At("layers", 1));
    EXPECT_EQ(Selected(), Names{L"b"});
    EXPECT_FALSE(dialog->isVisible());

    OpenAndRead();
    QTest::keyClick(Grid("projects").Table(), Qt::Key_Return);
    EXPECT_TRUE(Grid("layers").Table()->hasFocus());
    QTest::keyClick(Grid("layers").Table(), Qt::Key_Down);
    QTest::keyClick(Grid("layers").Table(), Qt::Key_Return);
    EXPECT_EQ(Selected(), Names{L"b"});

    OpenAndRead();
    ClickRow("layers", 1);
    QTest::keyClick(Grid("layers").Table(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_THAT(Selected(), IsEmpty());
    EXPECT_TRUE(options.ReadPlacement(L"BrowseCloudLayersDlg"));
}

TEST_F(BrowseCloudLayers, HelpAndItsFailure) {
    OpenAndRead();
    Click("help");
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_THAT(help.shown, ElementsAre(HelpTopic::CloudLas, HelpTopic::CloudLas));
    help.works = false;
    Click("help");
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_THAT(prompts.shown[0].text, HasSubstr(L"An exception occurred in OnBnClickedHelp():\n\n"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(BrowseCloudLayers, FailuresAreToldOnceAndReadingGoesOn) {
    const struct Case {
        const char* page;
        const char* list;
        const wchar_t* step;
        FakeCloud::Reply failure;
        std::wstring message;
    } cases[] = {
        {"projects@2",
         "projects",
         L"PopulateFolders",
         {.outcome = {CloudStatus::NotSignedIn, L"h: 401."}},
         L"h: 401."},
        {"p1@2", "layers", L"PopulateLayers", {.outcome = {CloudStatus::Busy, L"h is busy."}}, L"h is busy."},
        {"p1@2",
         "layers",
         L"PopulateLayers",
         {.json = "{\"layers\":[{\"name\":\"a"},
         L"<unspecified file>(1): unterminated string"},
        {"p1@2",
         "layers",
         L"PopulateLayers",
         {.json = std::string(100'000, '[')},
         FormatText(Text(text::kCloudListingTooDeep), {32})},
        {"p1@2",
         "layers",
         L"PopulateLayers",
         {.json = Listing({"z"}, "2")},
         Text(text::kCloudListingRepeats)},
        {"p1@2",
         "layers",
         L"PopulateLayers",
         {.outcome = {CloudStatus::Cancelled, {}}},
         Text(text::kCloudNotRead)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.message));
        prompts.shown.clear();
        cloud->Set("projects", {.projects = {{"Bay", "p1"}}, .next = "2"});
        cloud->Set("projects@2", {.projects = {{"Coast", "p2"}}});
        cloud->Set("p1", {.json = Listing({"a", "b"}, "2")});
        cloud->Set("p1@2", {.json = Listing({"c"})});
        cloud->Set(c.page, c.failure);
        Open();
        ASSERT_TRUE(Until([&] { return HasFailed(c.list) && Model("layers").rowCount() > 1; }));
        ASSERT_EQ(prompts.shown.size(), 1U);
        EXPECT_EQ(prompts.shown[0].text,
                  std::wstring(L"An exception occurred in ") + c.step + L"():\n\n" + c.message);
        EXPECT_EQ(prompts.shown[0].caption, Text(text::kCloudErrorCaption));
        EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Error);
        EXPECT_EQ(Status(c.list), c.message);
        EXPECT_GT(Model(c.list).rowCount(), 0) << "what had arrived stays";
        cloud->Set("projects@2", {.projects = {{"Coast", "p2"}}});
        cloud->Set("p1@2", {.json = Listing({"c"})});
        hostObjects.account->token = L"another";
        Click((std::string(c.list) + "Continue").c_str());
        ASSERT_TRUE(Until([&] { return IsIdle("projects") && IsIdle("layers"); }));
        EXPECT_THAT(Layers(), Contains(L"c"));
        EXPECT_EQ(Column("projects", 0), (Names{L"Bay", L"Coast"}));
        EXPECT_EQ(prompts.shown.size(), 1U);
        EXPECT_THAT(cloud->Tokens(), Contains(L"another")) << "a token that has run out is not used again";
    }
}

TEST_F(BrowseCloudLayers, AFailureOfTheFirstPageStandsInTheList) {
    cloud->Set("projects", {.outcome = {CloudStatus::Unreachable, L"h cannot be reached."}});
    Open();
    ASSERT_TRUE(Until([this] { return HasFailed("projects"); }));
    EXPECT_EQ(Message("projects"), L"h cannot be reached.");
    EXPECT_TRUE(Find<QWidget>("projectsContinue").isVisible());
}

TEST_F(BrowseCloudLayers, AnotherProjectEndsTheRequestAndItsAnswerIsDropped) {
    OpenAndRead();
    cloud->Set("p2", {.json = Listing({"stale"}), .isHeld = true});
    ClickRow("projects", 1);
    ASSERT_TRUE(Until([this] { return cloud->Asked().back() == "p2"; }));
    EXPECT_EQ(Message("layers"), Text(text::kCloudReadingLayers));
    ClickRow("projects", 0);
    ASSERT_TRUE(Until([this] { return cloud->Running() == 0 && Layers().size() == 3; }));
    // One that comes all the same is not shown.
    cloud->Set("p2", {.json = Listing({"stale"}), .isHeld = true, .isDeaf = true});
    ClickRow("projects", 1);
    ASSERT_TRUE(Until([this] { return cloud->Running() == 1; }));
    ClickRow("projects", 0);
    cloud->Release("p2");
    ASSERT_TRUE(Until([this] { return cloud->Running() == 0 && IsIdle("layers"); }));
    EXPECT_EQ(Layers(), (Names{L"a", L"b", L"c"}));
    EXPECT_THAT(prompts.shown, IsEmpty());
}

TEST_F(BrowseCloudLayers, StopAndGoOn) {
    cloud->Set("p1", {.json = Listing({"a"}, "2")});
    cloud->Set("p1@2", {.json = Listing({"b"}), .isHeld = true});
    Open();
    ASSERT_TRUE(Until([this] { return cloud->Running() == 1 && Layers().size() == 1; }));
    Click("layersStop");
    ASSERT_TRUE(Until([this] { return cloud->Running() == 0; }));
    EXPECT_EQ(Status("layers"), FormatText(Text(text::kCloudStoppedAt), {Text(text::kCloudOneLayer)}));
    EXPECT_THAT(prompts.shown, IsEmpty());
    cloud->Release("p1@2");
    Click("layersContinue");
    EXPECT_TRUE(Until([this] { return Layers() == Names{L"a", L"b"} && IsIdle("layers"); }));
}

TEST_F(BrowseCloudLayers, AnAccountThatDoesNotAnswerKeepsNothingOpen) {
    cloud->Set("p1", {.isHeld = true, .isDeaf = true});
    Open();
    ASSERT_TRUE(Until([this] { return cloud->Running() == 1; }));
    Click("cancel");
    EXPECT_FALSE(dialog->isVisible());
    dialog.reset();
    EXPECT_EQ(cloud->Running(), 1);  // left behind, until the fixture releases it
}

TEST_F(BrowseCloudLayers, SilentRequestsDoNotPileUp) {
    OpenAndRead();
    for (const char* project : {"p2", "p3"}) {
        cloud->Set(project, {.isHeld = true, .isDeaf = true});
    }
    for (int i = 0; i < 8; ++i) {
        ClickRow("projects", 1 + i % 2);
        ASSERT_TRUE(Until([&] { return cloud->Running() == i + 1; }));
    }
    ClickRow("projects", 0);
    ASSERT_TRUE(Until([this] { return HasFailed("layers"); }));
    EXPECT_EQ(Status("layers"), Text(text::kCloudAccountSilent));
    EXPECT_EQ(cloud->Running(), 8);
    cloud->Release("p2");
    cloud->Release("p3");
    ASSERT_TRUE(Until([this] { return cloud->Running() == 0; }));
    Click("layersContinue");
    EXPECT_TRUE(Until([this] { return Layers().size() == 3; }));
}

TEST_F(BrowseCloudLayers, FiltersWorkOnWhatHasArrived) {
    std::vector<ArchivingProject> projects;
    for (int i = 0; i < 10'000; ++i) {
        const std::string number = std::to_string(i);
        projects.push_back({(i < 1234 ? "Bay " : "Coast ") + number, i == 0 ? "p1" : "q" + number});
    }
    cloud->Set("projects", {.projects = projects});
    OpenAndRead();
    Type("projects", "bay");
    ASSERT_TRUE(Until([this] { return Model("projects").rowCount() == 1234; }));
    EXPECT_EQ(Status("projects"), FormatText(Text(text::kCloudProjectsShownOf), {1234, 10'000}));
    // A project that the filter hides keeps its layers in the window.
    Type("projects", "coast 9999");
    ASSERT_TRUE(Until([this] { return Model("projects").rowCount() == 1; }));
    EXPECT_EQ(Layers().size(), 3U);
    Type("layers", "-b size>1");
    EXPECT_EQ(Layers(), (Names{L"a", L"c"}));
    Type("layers", "none");
    EXPECT_EQ(Message("layers"), Text(text::kFilterNothing));
}

TEST_F(BrowseCloudLayers, AProjectOfAHundredThousandFiles) {
    constexpr int kPages = 20;
    constexpr int kPerPage = 5000;
    for (int page = 0; page < kPages; ++page) {
        std::string json = R"({"layers":[)";
        for (int i = 0; i < kPerPage; ++i) {
            const std::string name = "t" + std::to_string(page * kPerPage + i);
            json += (i == 0 ? "" : ",") + (R"({"name":")" + name) + R"(","url":"https://h/)" + name + R"("})";
        }
        json += R"(],"next":")" + (page + 1 < kPages ? std::to_string(page + 1) : "") + "\"}";
        cloud->Set(page == 0 ? "p1" : "p1@" + std::to_string(page), {.json = json});
    }
    Open();
    ASSERT_TRUE(Until([this] { return Model("layers").rowCount() == kPerPage * kPages; }));
    Model("layers").sort(0, Qt::DescendingOrder);
    EXPECT_EQ(Model("layers").CellText(Model("layers").RecordOfRow(0), 0), L"t99999");
    Grid("layers").SelectAll();
    ClickRow("projects", 1);
    ASSERT_TRUE(Until([this] { return Layers().size() == 2 && IsIdle("layers"); }));
    EXPECT_THAT(Status("layers"),
                HasSubstr(FormatText(Text(text::kCloudSelectedElsewhere), {100'000, 100'000})));
}

TEST_F(BrowseCloudLayers, LayersWithoutUrlAreShownAndNotAdded) {
    cloud->Set("p1", {.json = R"({"layers":[{"name":"a"},{"name":"b"},)" + LayerJson("c", "c") + "]}"});
    Open();
    ASSERT_TRUE(Until([this] { return Layers().size() == 3; }));
    ClickRow("layers", 0);
    EXPECT_FALSE(CanAdd());
    EXPECT_THAT(ToWide(Model("layers").index(0, 0).data(Qt::ToolTipRole).toString()),
                HasSubstr(FormatText(Text(text::kCloudLayerWithoutUrl), {L"a"})));
    Grid("layers").SelectAll();
    Click("ok");
    EXPECT_EQ(Selected(), Names{L"c"});
}

TEST_F(BrowseCloudLayers, SecretsAreNotShown) {
    hostObjects.account->service = L"https://user:t0ken@cloud.example/v?token=t0ken";
    OpenAndRead();
    Grid("layers").SelectAll();
    Grid("layers").CopySelection();
    QString shown = QApplication::clipboard()->text();
    for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
        shown += widget->toolTip() + widget->property("text").toString() + widget->accessibleName();
    }
    for (const char* list : {"projects", "layers"}) {
        for (const int column : Grid(list).ShownColumns()) {
            shown += Model(list).index(0, column).data(Qt::ToolTipRole).toString();
        }
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("cloud.example")));
    EXPECT_FALSE(shown.contains(QLatin1String(kSecret)));
    EXPECT_FALSE(shown.contains(QStringLiteral("t0ken")));
}

TEST_F(BrowseCloudLayers, FitsSmallScreensAndTheKeyboardReachesAll) {
    OpenAndRead();
    const QSize least = dialog->minimumSizeHint().expandedTo(dialog->minimumSize());
    EXPECT_LE(least.width(), 800);
    EXPECT_LE(least.height(), 400);
    dialog->resize(800, 400);
    EXPECT_GE(Grid("layers").Table()->viewport()->height(), 100);
    std::set<QWidget*> reached;
    for (int i = 0; i < 20; ++i) {
        reached.insert(dialog->focusWidget());
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    }
    ClickRow("layers", 0);
    for (const char* name : {"cancel", "help"}) {
        EXPECT_THAT(reached, Contains(&Find<QWidget>(name))) << name;
    }
    EXPECT_THAT(reached, Contains(Grid("layers").Table()));
    QTest::keyClick(Grid("projects").Table(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_NE(qobject_cast<QLineEdit*>(dialog->focusWidget()), nullptr);
}

}  // namespace
}  // namespace orvex::testing
