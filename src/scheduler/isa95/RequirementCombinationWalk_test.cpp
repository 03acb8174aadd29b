// The combinations of capable resources for one task's requirements.
#include "scheduler/isa95/RequirementCombinationWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "projectmodel/isa95/S95Application.h"
#include "scheduler/testing/S95TestModel.h"

namespace zelqo {
namespace {

using testing::Hours;
using testing::S95TestModel;
using Combinations = std::vector<std::vector<std::u16string>>;

// Counts the capable-resource queries.
class CountingApplication : public TS95Application {
 public:
  Ref<IResourceList> CapableResources(const Ref<IS95ResourceRequirementByClass>& requirement) override {
    ++Queries;
    return TS95Application::CapableResources(requirement);
  }
  int Queries = 0;
};

class CombinationWalkTest : public ::testing::Test {
 protected:
  // Runs a walk to its end and returns the resource names of each combination. Classes reported by
  // the handler are appended to Unserved in call order, and a second Walk in the same test adds to
  // the same list.
  Combinations Walk(const Ref<IResourceRequirementList>& requirements) {
    RequirementCombinationWalk walk(model.Application, requirements,
                                    [this](const Ref<IS95ResourceRequirementByClass>& r) {
                                      Unserved.push_back(r->get_ResourceClass()->get_Description().ToNativeString());
                                    });
    Combinations result;
    while (walk.Next()) {
      std::vector<std::u16string> names;
      for (const auto& r : walk.Current()) names.push_back(r->get_Resource()->get_Description().ToNativeString());
      result.push_back(names);
    }
    EXPECT_FALSE(walk.Next());  // a finished walk stays finished
    return result;
  }

  // Must stay above model, which takes it in its initializer: members are built in the order of
  // their declaration. For the same reason a and b have to follow model.
  Ref<CountingApplication> counting = MakeRef<CountingApplication>();
  S95TestModel model{counting};
  Ref<IS95Resource> a = model.AddResource(100, u"A", model.Machine);
  Ref<IS95Resource> b = model.AddResource(101, u"B", model.Machine);
  std::vector<std::u16string> Unserved;
};

// With A chosen at level 0, level 1 passes over A and takes B. Then level 0 moves to B, and the
// rewound level 1 takes A and passes over B. Of the four pairs, (A, A) and (B, B) drop out.
TEST_F(CombinationWalkTest, TwoRequirementsOfOneClassNeverShareAResource) {
  auto list = S95TestModel::List({S95TestModel::ByClass(1, model.Machine, Hours(8)),
                                  S95TestModel::ByClass(2, model.Machine, Hours(4))});
  EXPECT_EQ(Walk(list), (Combinations{{u"A", u"B"}, {u"B", u"A"}}));
}

// Three resources over two levels give 3 x 2 = 6 ordered pairs. Level 1 is entered three times,
// once under each choice of level 0, and starts again from A each time.
TEST_F(CombinationWalkTest, CombinationsComeInTheOrderOfTheCapableResources) {
  model.AddResource(102, u"C", model.Machine);
  auto list = S95TestModel::List({S95TestModel::ByClass(1, model.Machine, Hours(8)),
                                  S95TestModel::ByClass(2, model.Machine, Hours(4))});
  EXPECT_EQ(Walk(list), (Combinations{{u"A", u"B"}, {u"A", u"C"}, {u"B", u"A"},
                                      {u"B", u"C"}, {u"C", u"A"}, {u"C", u"B"}}));
  EXPECT_EQ(counting->Queries, 2);  // once per requirement, not once per branch
}

TEST_F(CombinationWalkTest, SkippingABranchMovesOnAtItsRequirement) {
  model.AddResource(102, u"C", model.Machine);
  auto list = S95TestModel::List({S95TestModel::ByClass(1, model.Machine, Hours(8)),
                                  S95TestModel::ByClass(2, model.Machine, Hours(4))});
  // A null handler is allowed, as Enter tests it before the call.
  RequirementCombinationWalk walk(model.Application, list, nullptr);
  ASSERT_TRUE(walk.Next());  // (A, B)
  walk.SkipBranch(0);        // (A, C) is passed over
  // Next resumes at level 0 instead of level 1: level 0 moves from A to B, and level 1, entered
  // afresh, finds A free again, which gives (B, A).
  ASSERT_TRUE(walk.Next());
  EXPECT_EQ(walk.CurrentResource(0), static_cast<IResource*>(b.get()));
  EXPECT_EQ(walk.Current()[1]->get_Resource()->get_ID(), a->get_ID());
  ASSERT_TRUE(walk.Next());  // then on as before: (B, C)
  EXPECT_EQ(walk.Current()[1]->get_Resource()->get_Description().ToNativeString(), u"C");
}

// A named resource counts as used just like a chosen candidate, so a class level below it has to
// pass over A.
TEST_F(CombinationWalkTest, ANamedResourceIsNotOfferedAgainByAClass) {
  auto press = model.AddClass(2, u"Press");
  auto onlyA = model.AddClass(3, u"OnlyA");
  a->get_ResourceClasses()->Add(CObject(onlyA));
  model.AddResource(102, u"P", press);
  auto named = S95TestModel::ByResource(1, a, Hours(8));
  // OnlyA offers A alone, which level 0 already holds. Level 1 fails, level 0 has no second
  // candidate, and the walk ends without a combination.
  EXPECT_EQ(Walk(S95TestModel::List({named, S95TestModel::ByClass(2, onlyA, Hours(4))})), Combinations{});
  EXPECT_EQ(Walk(S95TestModel::List({named, S95TestModel::ByClass(2, model.Machine, Hours(4))})),
            (Combinations{{u"A", u"B"}}));
  // OnlyA did have a capable resource, if a used one; the handler is called only when a level's
  // candidate list is empty.
  EXPECT_TRUE(Unserved.empty());
}

// Level 1 has no candidates, so the first call of Next already returns false. Within that one call
// level 0 goes through A and B and enters level 1 under each, which makes two reports.
TEST_F(CombinationWalkTest, AClassWithoutCapableResourcesIsReportedEachTimeABranchReachesIt) {
  auto empty = model.AddClass(2, u"Empty");
  auto list = S95TestModel::List({S95TestModel::ByClass(1, model.Machine, Hours(8)),
                                  S95TestModel::ByClass(2, empty, Hours(4))});
  EXPECT_EQ(Walk(list), Combinations{});
  EXPECT_EQ(Unserved, (std::vector<std::u16string>{u"Empty", u"Empty"}));  // under A, then under B
}

// The flag is settled in the constructor, so it can be read before the first call of Next.
TEST_F(CombinationWalkTest, NamedResourcesAloneAreNoClassWalk) {
  RequirementCombinationWalk walk(model.Application, S95TestModel::List({S95TestModel::ByResource(1, a, Hours(8))}),
                                  nullptr);
  EXPECT_FALSE(walk.HasClassRequirement());
}

TEST_F(CombinationWalkTest, AClassRequirementBecomesAPathNodeOfTheChosenResource) {
  // A third machine lets A lead two combinations, (A, B) and (A, C), so that the node at level 0
  // can be compared between them.
  model.AddResource(102, u"C", model.Machine);
  auto first = S95TestModel::ByClass(7, model.Machine, Hours(8));
  first->set_Loading(Loading(Loading::Back));
  first->set_LoadingOffset(Hours(1));
  first->set_Units(2.0);
  auto list = S95TestModel::List({first, S95TestModel::ByClass(8, model.Machine, Hours(4))});
  RequirementCombinationWalk walk(model.Application, list, nullptr);
  ASSERT_TRUE(walk.Next());
  // Held in a Ref of its own, because Current returns a reference to a vector whose entries later
  // calls of Next replace.
  Ref<IResourceRequirement> node = walk.Current()[0];
  Ref<IS95ResourceRequirementByClass> s95 = Query<IS95ResourceRequirementByClass>(node);
  EXPECT_NE(node.get(), static_cast<IResourceRequirement*>(first.get()));
  EXPECT_EQ(node->get_ID(), CObject(int64_t{7}));
  EXPECT_TRUE(node->get_TaskID().IsNull());
  EXPECT_EQ(node->get_Resource()->get_ID(), a->get_ID());
  EXPECT_EQ(node->get_Units(), 2.0);
  EXPECT_EQ(s95->get_Duration(), Hours(8));
  EXPECT_EQ(s95->get_Loading(), Loading(Loading::Back));
  EXPECT_EQ(s95->get_LoadingOffset(), Hours(1));
  ASSERT_TRUE(walk.Next());  // (A, C) goes through the same branch, and the same node
  EXPECT_EQ(walk.Current()[0].get(), node.get());
}

}  // namespace
}  // namespace zelqo
