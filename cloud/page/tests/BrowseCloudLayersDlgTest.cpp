#include "cloud/page/BrowseCloudLayersDlg.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <set>

#include "cloud/page/tests/FakeCloud.h"
#include "support/Format.h"

namespace orvex::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Names = std::vector<std::wstring>;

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

TEST_F(BrowseCloudLayers, WhatIsSelectedIsShownAgainWhateverTheFilter) {
    OpenAndRead();
    ClickRow("layers", 2);
    ClickRow("projects", 1);
    ASSERT_TRUE(Until([this] { return Layers().size() == 2 && IsIdle("layers"); }));
    cloud->Set("p1", {.json = Listing({"a"}, "2")});
    cloud->Set("p1@2", {.json = Listing({"b", "c"}), .isHeld = true});
    ClickRow("projects", 0);
    ASSERT_TRUE(Until([this] { return Layers() == Names{L"a"}; }));
    Type("layers", "name=a");
    cloud->Release("p1@2");
    ASSERT_TRUE(Until([this] { return IsIdle("layers"); }));
    EXPECT_EQ(Layers().size(), 3U);
    EXPECT_THAT(Grid("layers").SelectedRows(), ElementsAre(2));
    Click("ok");
    EXPECT_EQ(Selected(), Names{L"c"});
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
