/*
 * Drives a control's drag manager by three routes: the protocol interfaces, a scripted executor
 * behind DoDragDrop, and real Qt drag events. The recording control's fields choose what its
 * handlers do and hold what they were given. Each test gets a new control and data object from the
 * fixture. Tests that enter a drag end it with a leave or a drop, after which the manager holds no
 * data.
 */
#include "forms/dragdrop/TDragManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QTest>

#include "forms/dragdrop/DragExecutor.h"
#include "forms/ole/DataObjectEx.h"
#include "framework/resources/CBitmap.h"
#include "forms/testing/RecordingControl.h"

namespace zelqo {
namespace {

using testing::RecordingControl;
using F = DragDropEffectFlag;

class DragManagerTest : public ::testing::Test {
 protected:
  // Target, Source and Manager all reach the same object: the first two through the interfaces a
  // drag uses, the last as the concrete class, for its state.
  Ref<IDropTarget> Target() { return Query<IDropTarget>(Control_.get_DragManager()); }
  Ref<IDropSource> Source() { return Query<IDropSource>(Control_.get_DragManager()); }
  TDragManager& Manager() { return *dynamic_cast<TDragManager*>(Control_.get_DragManager().get()); }

  RecordingControl Control_;
  Ref<DataObjectEx> Data_ = MakeRef<DataObjectEx>();
};

TEST_F(DragManagerTest, DragOverAnswersThePlatformEffectOfTheHandlersChoice) {
  struct Case {
    F chosen;
    // The expected words are plain numbers, so the check does not lean on the constants that the
    // mapping itself returns.
    uint32_t effect;
  } cases[] = {{F::DragDrop_Move, 2}, {F::DragDrop_Copy, 1}, {F::DragDrop_Link, 4}, {F::DragDrop_Scroll, 0},
               {F::DragDrop_None, 0}};
  uint32_t allowed = 7;
  ASSERT_EQ(Target()->DragEnter(Data_.get(), MK_LBUTTON, POINTL{5, 5}, allowed), ole::S_OK);
  EXPECT_EQ(allowed, 7u);  // the enter leaves the word as passed
  for (const Case& c : cases) {
    Control_.DragOverEffect = c.chosen;
    // Set again for each case, because DragOver overwrites it. Starting from 7 also shows that the
    // 0 of the scroll and none cases was really written.
    uint32_t effect = 7;
    EXPECT_EQ(Target()->DragOver(MK_LBUTTON, POINTL{6, 6}, effect), ole::S_OK);
    EXPECT_EQ(effect, c.effect) << static_cast<int>(c.chosen);
  }
  // Over Qt: 2 is the move action, 0 ignores the move.
  EXPECT_EQ(QtDropActions(2), Qt::DropActions(Qt::MoveAction));
  EXPECT_EQ(QtDropActions(0), Qt::DropActions(Qt::IgnoreAction));
  Target()->DragLeave();
}

TEST_F(DragManagerTest, EffectWordsBecomeFlagSets) {
  // A word of 0 does not reach the handler as an empty set: it arrives as {None}, which has one
  // bit set.
  uint32_t none = 0;
  Target()->DragEnter(Data_.get(), 0, POINTL{}, none);
  EXPECT_EQ(Control_.LastAllowedEffect, DragDropEffectFlags{F::DragDrop_None});
  uint32_t all = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK | DROPEFFECT_SCROLL;
  // A second enter without a leave between simply replaces the kept data object.
  Target()->DragEnter(Data_.get(), 0, POINTL{}, all);
  EXPECT_EQ(Control_.LastAllowedEffect,
            (DragDropEffectFlags{F::DragDrop_Copy, F::DragDrop_Move, F::DragDrop_Link, F::DragDrop_Scroll}));
  EXPECT_EQ(EffectFlagFromPlatform(3), F::DragDrop_None);  // single values only
  EXPECT_EQ(EffectFlagFromPlatform(0x80000000u), F::DragDrop_Scroll);
  Target()->DragLeave();
}

TEST_F(DragManagerTest, TheKeptDataObjectIsDroppedAfterDropAndAfterLeave) {
  uint32_t effect = DROPEFFECT_COPY;
  Target()->DragEnter(Data_.get(), MK_LBUTTON, POINTL{}, effect);
  // Both sides are compared as IDataObject pointers, since the same object can have different
  // addresses through different bases.
  EXPECT_EQ(Manager().get_DataObject().get(), static_cast<IDataObject*>(Data_.get()));
  Target()->DragLeave();
  EXPECT_EQ(Manager().get_DataObject(), nullptr);

  Target()->DragEnter(Data_.get(), MK_LBUTTON, POINTL{}, effect);
  EXPECT_EQ(Target()->Drop(Data_.get(), 0, POINTL{}, effect), ole::S_OK);
  EXPECT_EQ(Manager().get_DataObject(), nullptr);
  EXPECT_EQ(effect, static_cast<uint32_t>(DROPEFFECT_COPY));
  // The one reference left is the fixture's own, so neither the manager nor the event arguments
  // still hold the data.
  EXPECT_EQ(Data_->GetRefCount(), 1);
}

TEST_F(DragManagerTest, AHandlerThatRaisesInDragOverAnswersFail) {
  uint32_t effect = DROPEFFECT_MOVE;
  Target()->DragEnter(Data_.get(), MK_LBUTTON, POINTL{}, effect);
  Control_.RaiseInDragOver = true;
  // The handler's exception ends inside the manager and comes out as a result code; the leave that
  // follows still clears the drag.
  EXPECT_EQ(Target()->DragOver(MK_LBUTTON, POINTL{}, effect), ole::E_FAIL);
  Target()->DragLeave();
}

TEST_F(DragManagerTest, QueryContinueDragCancelsDropsOrGoesOn) {
  // The rows pin which condition wins. Escape cancels although a button is held, and both buttons
  // cancel without Escape. Modifiers do not count as buttons, so shift alone drops, while right
  // with control goes on.
  struct Case {
    bool escape;
    uint32_t keys;
    HRESULT expected;
  } cases[] = {
      {true, MK_LBUTTON, ole::DRAGDROP_S_CANCEL},
      {false, MK_LBUTTON | MK_RBUTTON, ole::DRAGDROP_S_CANCEL},
      {false, 0, ole::DRAGDROP_S_DROP},
      {false, MK_SHIFT, ole::DRAGDROP_S_DROP},
      {false, MK_LBUTTON, ole::S_OK},
      {false, MK_RBUTTON | MK_CONTROL, ole::S_OK},
  };
  for (const Case& c : cases) EXPECT_EQ(Source()->QueryContinueDrag(c.escape, c.keys), c.expected) << c.keys;
  // With no button down the manager proposes a drop; the handler's forced cancel replaces it,
  // which shows that the handler has the last word.
  DragActionFlag cancel = DragActionFlag::DragAction_Cancel;
  Control_.ForcedAction = &cancel;
  EXPECT_EQ(Source()->QueryContinueDrag(false, 0), ole::DRAGDROP_S_CANCEL);
}

TEST_F(DragManagerTest, GiveFeedbackKeepsTheDefaultCursorsUnlessTheHandlerTakesThem) {
  EXPECT_EQ(Source()->GiveFeedback(DROPEFFECT_MOVE), ole::DRAGDROP_S_USEDEFAULTCURSORS);
  // The first call left the flag at its default of true; now the handler clears it, and the answer
  // changes to S_OK.
  Control_.KeepDefaultCursors = false;
  EXPECT_EQ(Source()->GiveFeedback(DROPEFFECT_MOVE), ole::S_OK);
}

// Installs a scripted executor for one scope: it copies the request, answers a fixed effect and
// puts the previous executor back at the end, so no script reaches the next test. The lambda
// captures this, so the object must stay where it was built.
class ScriptedDrag {
 public:
  explicit ScriptedDrag(uint32_t performed) {
    Previous_ = SetDragExecutor([this, performed](const DragRequest& request) {
      Seen = request;
      return performed;
    });
  }
  ~ScriptedDrag() { SetDragExecutor(Previous_); }
  DragRequest Seen;

 private:
  DragExecutor Previous_;
};

TEST_F(DragManagerTest, DoDragDropOffersTheAllowedEffectsAndAnswersThePerformedOne) {
  const DragDropEffectFlags all{F::DragDrop_Copy, F::DragDrop_Move, F::DragDrop_Link};
  {
    // The inner scope puts the previous executor back before the second script is installed.
    ScriptedDrag drag(DROPEFFECT_MOVE);
    EXPECT_EQ(Control_.DoDragDrop(Data_, all), F::DragDrop_Move);
    // Copy 1, move 2 and link 4 add up to 7.
    EXPECT_EQ(drag.Seen.AllowedEffects, 7u);
    EXPECT_EQ(QtDropActions(drag.Seen.AllowedEffects), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    EXPECT_EQ(drag.Seen.Data.get(), static_cast<IDataObject*>(Data_.get()));
    EXPECT_EQ(drag.Seen.DropSource, Source().get());
  }
  // An executor that performs nothing answers 0, as a cancelled drag does, and the caller sees
  // None.
  ScriptedDrag cancelled(DROPEFFECT_NONE);
  EXPECT_EQ(Control_.DoDragDrop(Data_, all), F::DragDrop_None);
}

TEST_F(DragManagerTest, TheDragImageTravelsWithOurDataObject) {
  // Width and height differ, as do the offsets 3 and 2 below, so swapped values would show.
  Ref<CBitmap> image = MakeRef<CBitmap>(8, 6);
  auto fill = [&](uint32_t argb) {
    for (uint32_t& pixel : image->MutablePixels().Pixels) pixel = argb;
  };
  fill(0xFFFF0000u);
  // The picture is red and the key green, so no pixel matches and alpha stays 255.
  Control_.get_DragManager()->SetDragImage(Data_, *image, CColor::FromArgb(0xFF00FF00u), 3, 2);
  QPoint offset;
  QImage carried = DragImageOf(Data_.get(), &offset);
  EXPECT_EQ(carried.size(), QSize(8, 6));
  EXPECT_EQ(qAlpha(carried.pixel(0, 0)), 255);
  fill(0xFF00FF00u);  // the colour key
  // A new data object, so the image read back can only be the keyed one.
  Ref<DataObjectEx> keyed = MakeRef<DataObjectEx>();
  Control_.get_DragManager()->SetDragImage(keyed, *image, CColor::FromArgb(0xFF00FF00u), 3, 2);
  EXPECT_EQ(qAlpha(DragImageOf(keyed.get(), nullptr).pixel(0, 0)), 0);
  // The offset was read with the first image; the later reads pass null because they need only the
  // picture.
  EXPECT_EQ(offset, QPoint(3, 2));
  EXPECT_TRUE(DragImageOf(MakeRef<DataObjectEx>().get(), nullptr).isNull());
}

TEST_F(DragManagerTest, QtDragEventsReachTheHandlersOnlyWhileTheControlAcceptsDrops) {
  Control_.resize(50, 50);
  Control_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Control_));
  DataObjectMimeData mime(Data_);
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
  // One whole drag over the viewport, offering copy and move with the left button down. The answer
  // is what the move event held at the end: whether it was accepted, and with which action.
  auto move = [&] {
    QDragEnterEvent enter(QPoint(5, 5), offered, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(Control_.viewport(), &enter);
    QDragMoveEvent over(QPoint(6, 6), offered, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(Control_.viewport(), &over);
    QDragLeaveEvent leave;
    QApplication::sendEvent(Control_.viewport(), &leave);
    return std::pair{over.isAccepted(), over.dropAction()};
  };
  Control_.set_AllowDrop(true);
  Control_.DragOverEffect = F::DragDrop_Move;
  auto [accepted, action] = move();
  EXPECT_TRUE(accepted);
  EXPECT_EQ(action, Qt::MoveAction);
  // Just the two offered actions arrive as flags; link was not offered and is absent.
  EXPECT_EQ(Control_.LastAllowedEffect, (DragDropEffectFlags{F::DragDrop_Copy, F::DragDrop_Move}));

  Control_.DragOverEffect = F::DragDrop_None;
  EXPECT_FALSE(move().first);  // the move is ignored

  Control_.set_AllowDrop(false);
  // Cleared so that a value from the earlier drags cannot pass for a new one. An enter or move
  // that reached the manager would give the handler at least {None}, so a set that stays empty
  // shows that nothing arrived.
  Control_.LastAllowedEffect = DragDropEffectFlags{};
  move();
  EXPECT_TRUE(Control_.LastAllowedEffect.IsEmpty());
  EXPECT_EQ(Manager().get_DataObject(), nullptr);
}

TEST(DataObjectMimeData, ADropFromAnotherProgramIsAnEmptyDataObject) {
  QMimeData foreign;
  foreign.setText(QStringLiteral("text"));
  Ref<IDataObject> data = DataObjectOf(&foreign);
  ASSERT_TRUE(data);
  // The answer is an object without items, not null, so it can be queried as usual.
  Ref<IDataObjectEx> ex = Query<IDataObjectEx>(data);
  EXPECT_FALSE(ex->GetDataPresent(CString(u"ganttbar")));

  Ref<DataObjectEx> ours = MakeRef<DataObjectEx>();
  DataObjectMimeData carried(ours);
  // The very object that was put in comes back, not a copy.
  EXPECT_EQ(DataObjectOf(&carried).get(), static_cast<IDataObject*>(ours.get()));
}

}  // namespace
}  // namespace zelqo
