/*
 * Checks where the main form places its view windows. At the first start, at two frame sizes,
 * every view lies inside the MDI area with none overlapping another; the register grid keeps its
 * R7 cells and both memory views show all of internal RAM. Bounds stored in the profile are moved
 * into the screen, a frame maximised at exit comes back maximised with its views in place, and
 * cascading keeps each view at a usable size.
 */
#include "MainFormFixture.h"
#include "TBevelBtn.h"
#include "TWinMemory.h"
#include "TWinRegist.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace {

// The frame at the first start, shown at a given size as on a screen of that size.
class MainFormLayoutTest : public MainFormTest {
protected:
  // Same as the fixture's Start, but the window state is cleared and the frame resized before it
  // is shown, so it takes the given size instead of the maximised state of a first start.
  void StartSized(QSize size) {
    WB = std::make_unique<Workbench>(UI, Dir.Path / "start");
    WB->Option.Load();
    Form = std::make_unique<TMainForm>(*WB, UI);
    Form->AttachParts();
    Form->SetEditorFactory([this] { return new StandInEditor(*Form); });
    Form->setWindowState(Qt::WindowNoState);
    Form->resize(size);
    Form->show();
    QApplication::processEvents();
  }
  // The MDI viewport's rectangle, in the coordinates that subwindow geometries use.
  QRect Area() const { return Form->MdiArea()->viewport()->rect(); }
  void OpenAllViews() {
    for (const ViewKind kind : ViewKinds)
      Form->ShowView(kind);
    QApplication::processEvents();
  }
};

struct FrameSize {
  const char* Name;
  int Width, Height;
};

class FirstStartLayout : public MainFormLayoutTest,
                         public ::testing::WithParamInterface<FrameSize> {};

TEST_P(FirstStartLayout, EveryViewInsideTheAreaNoneOverAnotherR7AndTheRamWhole) {
  StartSized({GetParam().Width, GetParam().Height});
  OpenAllViews();
  const QRect area = Area();
  for (const ViewKind kind : ViewKinds) {
    const QRect view = Form->ViewWindow(kind)->geometry();
    EXPECT_TRUE(area.contains(view)) << Index(kind);
    // Only later kinds are compared, so each pair is checked once.
    for (size_t other = Index(kind) + 1; other < ViewKinds.size(); ++other)
      EXPECT_FALSE(view.intersects(Form->ViewWindow(ViewKinds[other])->geometry()))
          << Index(kind) << " " << other;
  }
  auto* regs = dynamic_cast<TWinRegist*>(Form->ViewWindow(ViewKind::Register)->widget());
  ASSERT_NE(regs, nullptr);
  for (const char* name : {"BR70C", "RR70C"}) {
    TBevelBtn* r7 = regs->Cell(name);
    // The R7 cell's rectangle mapped into the register window's own coordinates.
    const QRect at(r7->mapTo(regs, QPoint()), r7->size());
    EXPECT_TRUE(regs->rect().contains(at)) << name;
  }
  for (ViewKind kind : {ViewKind::Memory1, ViewKind::Memory2}) {
    auto* memory = dynamic_cast<TWinMemory*>(Form->ViewWindow(kind)->widget());
    ASSERT_NE(memory, nullptr);
    EXPECT_GE(memory->Rows().RowCount() - 1, 16) << "internal RAM 00H to FFH";
  }
  const QRect m1 = Form->ViewWindow(ViewKind::Memory1)->geometry(),
              m2 = Form->ViewWindow(ViewKind::Memory2)->geometry();
  EXPECT_EQ(m2.top(), m1.top());
  EXPECT_GT(m2.left(), m1.left());
  // The message view is placed with its bottom edge on the area's bottom edge.
  EXPECT_EQ(Form->ViewWindow(ViewKind::Messages)->geometry().bottom(), area.bottom());

  // A new source editor is large enough for its 80 by 25 characters, inside the area.
  Form->Action("AFileNew")->trigger();
  QMdiSubWindow* editor = Form->MdiArea()->activeSubWindow();
  // The new editor gets its size hint, shrunk only where the area is smaller.
  EXPECT_EQ(editor->size(), editor->sizeHint().boundedTo(area.size()));
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstStartLayout,
                         ::testing::Values(FrameSize{"w1600x900", 1600, 860},
                                           FrameSize{"w1024x768", 1024, 740}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainFormLayoutTest, StoredBoundsAreKeptClampedIntoTheScreen) {
  {
    Workbench earlier(UI, Dir.Path / "start");
    earlier.Option.MainBounds = TBounds{0, 0, 700, 500};
    earlier.Option.Memory1Open = true;
    // A stored x of 3000 lies off the screen. The window is moved so its right edge meets the
    // screen's right edge and keeps its width of 300.
    earlier.Option.Memory1Bounds = TBounds{3000, 10, 300, 120};
    earlier.Option.RegistBounds = TBounds{4, 2, 105, 243};
    ASSERT_EQ(earlier.Option.Save(), 0);
  }
  Start();
  EXPECT_FALSE(Form->isMaximized());
  const QRect screen(QPoint(0, 0), QApplication::primaryScreen()->availableGeometry().size());
  const QRect memory = Form->ViewWindow(ViewKind::Memory1)->geometry();
  EXPECT_TRUE(screen.contains(memory));
  EXPECT_EQ(memory.right(), screen.right());
  EXPECT_EQ(memory.width(), 300);
  // Bounds already inside the screen are kept exactly as stored.
  EXPECT_EQ(Form->ViewWindow(ViewKind::Register)->geometry(), QRect(4, 2, 105, 243));
}

TEST_F(MainFormLayoutTest, AFrameMaximisedAtExitComesBackMaximisedWithItsViewsWhereTheyWere) {
  Start();
  ASSERT_TRUE(Form->isMaximized());
  Form->ViewWindow(ViewKind::Register)->setGeometry(10, 10, 200, 300);
  Finish();
  Start();
  // FromFile shows that the second start read the profile saved by Finish.
  EXPECT_TRUE(WB->Option.FromFile);
  EXPECT_TRUE(Form->isMaximized());
  EXPECT_EQ(Form->ViewWindow(ViewKind::Register)->geometry(), QRect(10, 10, 200, 300));
}

TEST_F(MainFormLayoutTest, CascadeKeepsEveryViewAtAUsableSize) {
  StartSized({1600, 860});
  OpenAllViews();
  QList<QSize> before;
  for (QMdiSubWindow* sub : Form->Children())
    before << sub->size();
  Form->Action("AWindowCascad")->trigger();
  const QList<QMdiSubWindow*> children = Form->Children();
  // Three quarters of the area. Each window must keep at least the smaller of its size before the
  // cascade and this size.
  const QSize usable = Area().size() * 3 / 4;
  for (qsizetype i = 0; i < children.size(); ++i) {
    const QRect r = children[i]->geometry();
    EXPECT_TRUE(Area().contains(r)) << i;
    EXPECT_GE(r.width(), std::min(before[i].width(), usable.width())) << i;
    EXPECT_GE(r.height(), std::min(before[i].height(), usable.height())) << i;
    if (i > 0) {
      // Each window in the list sits lower than the one before it.
      EXPECT_GT(r.top(), children[i - 1]->geometry().top()) << i;
    }
  }
}

} // namespace
