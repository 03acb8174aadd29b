/*
 * Feeds the two lists hand-made dependencies and requirements through Add, saves the document to
 * text and looks for the exact elements that should have appeared. The fakes answer fixed values
 * from their getters and ignore their setters, so what is written comes from the test's own
 * numbers. The lists are reached through a task list over a small document built in memory, the
 * way other code gets them. Replacing an item by index must raise in both lists.
 */
#include "projectmodel/mspdi/TXmlTaskLists.h"

#include <gtest/gtest.h>

#include "framework/system/CException.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/mspdi/TXmlResource.h"
#include "projectmodel/mspdi/TXmlTask.h"
#include "projectmodel/mspdi/TXmlTaskList.h"
#include "projectmodel/mspdi/TXmlWrapper.h"
#include "projectmodel/testing/ExpectThrow.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;

// Just the values the writers read from a dependency and a requirement.
class FakeDependency : public Implements<TBaseInterfacedObject, ITaskDependency, IInterfaceWithID> {
 public:
  // predecessor may hold a task or a bare ID; the link test passes one of each.
  FakeDependency(CObject predecessor, DependencyType relation, CTimeSpan lag)
      : Predecessor_(std::move(predecessor)), Relation_(relation), Lag_(lag) {}
  // An empty ID is enough here, because a link is written without any ID of its own.
  CObject get_ID() override { return CObject(); }
  void set_ID(const CObject&) override {}
  Ref<ITask> get_Predecessor() override { return nullptr; }
  void set_Predecessor(const Ref<ITask>&) override {}
  CObject get_PredecessorID() override { return Predecessor_; }
  void set_PredecessorID(const CObject&) override {}
  DependencyType get_Relation() override { return Relation_; }
  void set_Relation(DependencyType) override {}
  Ref<ITask> get_Successor() override { return nullptr; }
  void set_Successor(const Ref<ITask>&) override {}
  CObject get_SuccessorID() override { return CObject(); }
  CTimeSpan get_Lag() override { return Lag_; }
  void set_Lag(const CTimeSpan&) override {}

 private:
  CObject Predecessor_;
  DependencyType Relation_;
  CTimeSpan Lag_;
};

class FakeRequirement : public Implements<TBaseInterfacedObject, IResourceRequirement, IInterfaceWithID> {
 public:
  // A null resource is allowed and stands for a requirement that Add must skip.
  FakeRequirement(int32_t id, Ref<IResource> resource, double units)
      : ID_(id), Resource_(std::move(resource)), Units_(units) {}
  CObject get_ID() override { return CObject(ID_); }
  void set_ID(const CObject&) override {}
  Ref<IResource> get_Resource() override { return Resource_; }
  void set_Resource(const Ref<IResource>&) override {}
  CObject get_TaskID() override { return CObject(); }
  double get_Units() override { return Units_; }
  void set_Units(double) override {}

 private:
  int32_t ID_;
  Ref<IResource> Resource_;
  double Units_;
};

// The default namespace on the root is inherited by every unprefixed element in body, so the test
// bodies can stay free of prefixes.
std::shared_ptr<MspdiDocument> Doc(std::u16string_view body) {
  return MspdiDocument::LoadXml(u"<Project xmlns=\"http://schemas.microsoft.com/project\">" + std::u16string(body) +
                                u"</Project>");
}

TEST(TXmlTaskDependencyList, AddWritesALinkInTheFormatsOrder) {
  auto doc = Doc(u"<Tasks><Task><UID>1</UID></Task><Task><UID>2</UID></Task></Tasks>");
  auto tasks = MakeRef<TXmlTaskList>(doc);
  Ref<ITask> successor = tasks->get_Item_task(1);
  Ref<ITaskDependencyList> links = successor->get_Predecessors();
  const struct {
    CObject predecessor;
    DependencyTypeFlag relation;
    // The lag is given in ticks but written in tenths of a minute: 90 minutes become 900, and
    // minus 8 hours, which is minus 480 minutes, become -4800.
    int64_t lagTicks;
    const char* expected;
  } cases[] = {
      {CObject(tasks->get_Item_task(0)), Relation_FinishStart, 90 * CTimeSpan::TicksPerMinute,
       "<PredecessorUID>1</PredecessorUID><Type>1</Type><CrossProject>0</CrossProject><LinkLag>900</LinkLag>"
       "<LagFormat>0</LagFormat>"},
      // A key holding an ID rather than a task is written as that ID.
      {CObject(1), Relation_FinishFinish, -8 * CTimeSpan::TicksPerHour,
       "<PredecessorUID>1</PredecessorUID><Type>0</Type><CrossProject>0</CrossProject><LinkLag>-4800</LinkLag>"
       "<LagFormat>0</LagFormat>"},
  };
  int count = 0;
  for (const auto& c : cases) {
    const Ref<ITaskDependency> d = MakeRef<FakeDependency>(c.predecessor, c.relation, CTimeSpan(c.lagTicks));
    // Add answers the new count, not an index, so the first link gives 1 and the second 2.
    EXPECT_EQ(links->Add(d), ++count);
  }
  const std::string xml = doc->Save();
  // Dropping spaces and line breaks undoes the indentation of Save, so each expected link can be
  // one unbroken text. This works because no expected text contains a space.
  std::string flat;
  for (char ch : xml)
    if (ch != ' ' && ch != '\n') flat += ch;
  for (const auto& c : cases) EXPECT_NE(flat.find(c.expected), std::string::npos) << flat;
  EXPECT_THROW(links->set_Item_dependency(0, nullptr), NotImplementedException);
}

TEST(TXmlResourceRequirementList, AddWritesAnAssignmentPerRequirementWithAResource) {
  auto doc = Doc(u"<Resources><Resource><UID>4</UID></Resource></Resources><Tasks><Task><UID>2</UID></Task></Tasks>");
  Ref<IResource> crane = MakeRef<TXmlResource>(doc, doc->FindByUID(MspdiContainer::Resources, 4));
  // The task list and the task are temporaries that end with this statement; the requirement list
  // stays usable because it holds the document and the task itself.
  Ref<IResourceRequirementList> requirements = MakeRef<TXmlTaskList>(doc)->get_Item_task(0)->get_ResourceRequirements();
  // The document starts without an Assignments element, so this first Add must also create the
  // container.
  EXPECT_EQ(requirements->Add(CObject(MakeRef<FakeRequirement>(9, crane, 0.5))), 1);
  // Without a resource nothing is written.
  EXPECT_EQ(requirements->Add(CObject(MakeRef<FakeRequirement>(10, nullptr, 1.0))), 1);
  // A boxed integer supports no interface at all, so it is refused with an error instead of being
  // skipped like a missing resource.
  ExpectThrow<ArgumentOutOfRangeException>([&] { requirements->Add(CObject(3)); },
                                           u"Value must support IResourceRequirement interface.");
  const std::string xml = doc->Save();
  // The indentation is part of the searched text, so this pins the order of the four children and
  // their depth as well as their values.
  EXPECT_NE(xml.find("<Assignment>\n      <UID>9</UID>\n      <TaskUID>2</TaskUID>\n      <ResourceUID>4</ResourceUID>\n"
                     "      <Units>0.5</Units>\n    </Assignment>"),
            std::string::npos)
      << xml;
  // 10 is the ID of the requirement without a resource and occurs nowhere else in the document.
  EXPECT_EQ(xml.find("<UID>10</UID>"), std::string::npos);
  EXPECT_THROW(requirements->set_Item_requirement(0, nullptr), NotImplementedException);
}

}  // namespace
}  // namespace zelqo
