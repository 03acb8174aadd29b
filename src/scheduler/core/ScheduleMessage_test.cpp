#include "scheduler/core/ScheduleMessage.h"

#include <gtest/gtest.h>

#include "projectmodel/ProjectInterfaces.h"
#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "scheduler/core/ScheduleMessageKeys.h"

namespace zelqo {
namespace {

TEST(ScheduleMessageTest, ANewMessageIsAWarningIdentifiedByItsKey) {
  auto m = MakeRef<TScheduleMessage>(CObject(CString(ScheduleMessageKey::UnitsMustBeSet)));
  EXPECT_EQ(m->get_Severity(), Severity_Warning);
  EXPECT_EQ(m->get_ID().ToString().ToNativeString(), u"UnitsMustBeSet");
  EXPECT_FALSE(m->get_Task());
  EXPECT_FALSE(m->get_Resource());
}

TEST(ScheduleMessageTest, ItsTextIsTheMessageText) {
  auto m = MakeRef<TScheduleMessage>(CObject(CString(ScheduleMessageKey::PushOutEnd)));
  m->set_MessageText(u"End date of project has been updated.");
  EXPECT_EQ(m->ToString().ToNativeString(), u"End date of project has been updated.");
  EXPECT_EQ(CObject(Ref<IScheduleMessage>(m)).ToString().ToNativeString(), u"End date of project has been updated.");
}

TEST(ScheduleMessageTest, TheListHandsOutMessagesAndRefusesOtherItems) {
  auto list = MakeRef<TScheduleMessages>();
  Ref<IScheduleMessage> m = MakeRef<TScheduleMessage>(CObject(CString(ScheduleMessageKey::PushOutStart)));
  list->Add(CObject(m));
  EXPECT_EQ(list->get_Item_message(0).get(), m.get());
  list->Add(CObject(Factory::Instance()->CreateTask(CObject(int64_t{1}), nullptr)));
  EXPECT_THROW(list->get_Item_message(1), InvalidCastException);
}

}  // namespace
}  // namespace zelqo
