/*
 * Checks how a Microsoft Project XML tree, held in pugixml nodes, is loaded, searched, changed and
 * saved through MspdiDocument. Tests build a tree from inline text, a temporary file or an empty
 * document, then compare independent ways to the same answer: a path against a single step, a
 * keyed look-up against a visit, a loaded field against a built one. Look-ups by UID go through an
 * index the document keeps between calls, so the order of look-up, edit and append matters in
 * those tests. Node lists are views of the tree and follow later appends.
 */
#include "projectmodel/mspdi/MspdiDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "framework/testing/BuildPaths.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/testing/TempFile.h"

namespace zelqo {
namespace {

using testing::TempFile;

// Wraps the body in a root whose default namespace is the project one, so unprefixed elements in
// the body belong to it unless they redeclare xmlns. The body may hold several sibling containers.
std::shared_ptr<MspdiDocument> Doc(std::u16string_view body) {
  return MspdiDocument::LoadXml(u"<Project xmlns=\"http://schemas.microsoft.com/project\">" + std::u16string(body) +
                                u"</Project>");
}

// Gives the text of the first node the path selects, turned into UTF-8 so that it compares with
// plain literals and prints readably when a check fails.
std::string TextAt(const MspdiDocument& doc, std::u16string_view path) {
  return Utf16ToUtf8(MspdiDocument::TextOf(MspdiDocument::Select(doc.Document(), path)).View());
}

TEST(MspdiDocumentSelect, MatchesLocalNamesInTheProjectNamespaceOnly) {
  // The same tree spelled twice, once with a default namespace and once with a prefix the queries
  // don't use. A match must therefore rest on the namespace address, not on the prefix in the
  // file.
  const char16_t* files[] = {
      u"<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks><Task><UID>4</UID></Task></Tasks></Project>",
      u"<p:Project xmlns:p=\"http://schemas.microsoft.com/project\"><p:Tasks><p:Task><p:UID>4</p:UID></p:Task>"
      u"</p:Tasks></p:Project>",
  };
  for (const char16_t* text : files) {
    auto doc = MspdiDocument::LoadXml(text);
    EXPECT_EQ(TextAt(*doc, u"/ns:Project/ns:Tasks/ns:Task/ns:UID"), "4");
    // A step may be a wildcard, and a bare name such as UID finds the same element as ns:UID here.
    EXPECT_EQ(TextAt(*doc, u"/ns:Project/ns:Tasks/*/UID"), "4");
    EXPECT_TRUE(doc->FindByUID(MspdiContainer::Tasks, 4));
  }
  // With no xmlns the local names are identical but the elements are in no namespace, so both the
  // path and the UID look-up must come back empty.
  auto other = MspdiDocument::LoadXml(u"<Project><Tasks><Task><UID>4</UID></Task></Tasks></Project>");
  EXPECT_FALSE(MspdiDocument::Select(other->Document(), u"/ns:Project"));
  EXPECT_FALSE(other->FindByUID(MspdiContainer::Tasks, 4));
}

// The first Tasks has no Task, so a search that settled on the first match of each step would stop
// there. It has to back up and try the second Tasks to reach "b".
TEST(MspdiDocumentSelect, SecondMatchIsFoundPastADeadEnd) {
  auto doc = Doc(u"<Tasks/><Tasks><Task><Name>b</Name></Task></Tasks>");
  EXPECT_EQ(TextAt(*doc, u"/ns:Project/ns:Tasks/ns:Task/ns:Name"), "b");
}

// A path of one step from an element answers what the same step answers at the end of a
// path from the root.
TEST(MspdiDocumentSelect, OneStepFromAnElementAnswersAsTheLastStepOfALongerPath) {
  const char16_t* files[] = {
      u"<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks><Task><Name>a</Name><UID>4</UID>"
      u"<UID>5</UID></Task></Tasks></Project>",
      // Names that start as another one does, and names beyond ASCII.
      u"<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks><Task><UIDs>1</UIDs><UI>2</UI>"
      u"<N\u00e4me>3</N\u00e4me><UID>4</UID></Task></Tasks></Project>",
      u"<p:Project xmlns:p=\"http://schemas.microsoft.com/project\"><p:Tasks><p:Task><p:Name>a</p:Name>"
      u"<q:UID xmlns:q=\"urn:other\">3</q:UID><p:UID>4</p:UID></p:Task></p:Tasks></p:Project>",
      u"<p:Project xmlns:p=\"http://schemas.microsoft.com/project\"><p:Tasks><p:Task><p:UIDs>1</p:UIDs>"
      u"<p:N\u00e4me>2</p:N\u00e4me><UID>3</UID><p:UID>4</p:UID></p:Task></p:Tasks></p:Project>",
      u"<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks><Task><UID xmlns=\"urn:other\">3</UID>"
      u"<x:UID xmlns:x=\"http://schemas.microsoft.com/project\">4</x:UID></Task></Tasks></Project>",
  };
  // Besides ordinary names, the steps cover an empty local name, wildcards, beginnings of longer
  // names (UI and ns:U against UID), names beyond ASCII and a prefix that only some of the files
  // declare.
  const char16_t* steps[] = {u"ns:UID", u"UID", u"ns:Name", u"Name", u"ns:Missing", u"ns:",      u"*",
                             u"ns:*",   u"UI",  u"UIDs",    u"ns:U", u"N\u00e4me",  u"ns:N\u00e4m", u"p:UID"};
  for (const char16_t* text : files) {
    auto doc = MspdiDocument::LoadXml(text);
    const pugi::xml_node task = MspdiDocument::Select(doc->Document(), u"/ns:Project/ns:Tasks/ns:Task");
    // Stops the test if the task is missing, since every comparison below could otherwise pass by
    // matching one null node with another.
    ASSERT_TRUE(task);
    for (const char16_t* step : steps) {
      SCOPED_TRACE(Utf16ToUtf8(std::u16string_view(text)) + " " + Utf16ToUtf8(std::u16string_view(step)));
      const pugi::xml_node longer =
          MspdiDocument::Select(doc->Document(), u"/ns:Project/ns:Tasks/ns:Task/" + std::u16string(step));
      // Compares node identity, not text, so picking the second UID of the first file (5 instead
      // of 4) would fail. Where neither form matches, both are null and equal.
      EXPECT_EQ(MspdiDocument::Select(task, step), longer);
    }
    // Several names looked up in one pass answer what each answers alone.
    static constexpr MspdiName names[] = {MspdiName(u"ns:UID"), MspdiName(u"Name"),       MspdiName(u"UI"),
                                          MspdiName(u"UIDs"),   MspdiName(u"N\u00e4me"),   MspdiName(u"ns:Missing"),
                                          MspdiName(u"UID"),    MspdiName(u"p:UID")};
    // Results come back by position: found[i] belongs to names[i], and stays a null node where the
    // task has no such child. The array must be as long as the list of names.
    pugi::xml_node found[std::size(names)];
    MspdiDocument::Children(task, names, found);
    for (size_t i = 0; i < std::size(names); ++i) {
      EXPECT_EQ(found[i], MspdiDocument::Child(task, names[i].Spelled())) << i;
      // A name prepared at compile time and the same name passed as text must lead to the same
      // child.
      EXPECT_EQ(MspdiDocument::Child(task, names[i]), MspdiDocument::Child(task, names[i].Spelled())) << i;
    }
    // Selecting from a null node yields a null node, so a caller may chain a selection onto a
    // look-up that found nothing.
    EXPECT_FALSE(MspdiDocument::Select(pugi::xml_node(), u"ns:UID"));
  }
}

TEST(MspdiDocumentList, SeesElementsAppendedLater) {
  auto doc = MspdiDocument::CreateEmpty();
  // The list is made before the Tasks container exists. It must report zero and no parent now, and
  // still pick up the container once it is created below.
  MspdiNodeList tasks(doc, MspdiContainer::Tasks);
  EXPECT_EQ(tasks.Count(), 0);
  EXPECT_FALSE(tasks.HasParent());

  const pugi::xml_node container = doc->EnsureContainer(MspdiContainer::Tasks);
  for (int i = 0; i < 3; ++i) {
    pugi::xml_node task = doc->CreateElement(u"Task");
    EXPECT_EQ(tasks.Count(), i);  // a detached element is in no list
    MspdiDocument::AppendChild(container, task);
    EXPECT_EQ(tasks.Count(), i + 1);
  }
  // Three tasks were appended, so index 2 is the last. Index 3 and index -1 are out of range and
  // give a null node instead of failing.
  EXPECT_TRUE(MspdiDocument::IsProjectElement(tasks.Item(2), "Task"));
  EXPECT_FALSE(tasks.Item(3));
  EXPECT_FALSE(tasks.Item(-1));

  // This list is tied to one element and filtered by child name: adding Name leaves it at zero,
  // and adding PredecessorLink brings it to one.
  MspdiNodeList links(doc, tasks.Item(0), "PredecessorLink");
  EXPECT_EQ(links.Count(), 0);
  MspdiDocument::AppendElement(tasks.Item(0), u"Name");
  MspdiDocument::AppendElement(tasks.Item(0), u"PredecessorLink");
  EXPECT_EQ(links.Count(), 1);
}

// Keys are compared as integers: " 2 " answers to 2 despite the spaces, while "1 or 1=1" is not a
// number as a whole and gives no key. Assignments are grouped by TaskUID, so task 2 has two and
// task 9 an empty result.
TEST(MspdiDocumentUID, LooksUpByValueAndSeesAppendedElements) {
  auto doc = Doc(
      u"<Tasks><Task><UID>1</UID></Task><Task><UID> 2 </UID></Task><Task><UID>1 or 1=1</UID></Task></Tasks>"
      u"<Assignments><Assignment><TaskUID>2</TaskUID></Assignment><Assignment><TaskUID>1</TaskUID></Assignment>"
      u"<Assignment><TaskUID>2</TaskUID></Assignment></Assignments>");
  EXPECT_EQ(TextAt(*doc, u"/ns:Project/ns:Tasks/ns:Task/ns:UID"), "1");
  EXPECT_TRUE(doc->FindByUID(MspdiContainer::Tasks, 2));
  EXPECT_FALSE(doc->FindByUID(MspdiContainer::Tasks, 3));
  EXPECT_EQ(doc->AssignmentsOf(2).size(), 2u);
  EXPECT_EQ(doc->AssignmentsOf(9).size(), 0u);

  // The look-up of 3 above has already failed once. The new task is filled while detached and then
  // appended, and the next look-up must find it, so an earlier miss may not be remembered as
  // final.
  pugi::xml_node added = doc->CreateElement(u"Task");
  MspdiDocument::AppendElement(added, u"UID").append_child(pugi::node_pcdata).set_value("3");
  MspdiDocument::AppendChild(doc->Container(MspdiContainer::Tasks), added);
  EXPECT_EQ(doc->FindByUID(MspdiContainer::Tasks, 3), added);

  // A UID changed in place no longer answers to its old value.
  MspdiDocument::Child(added, u"UID").first_child().set_value("30");
  EXPECT_FALSE(doc->FindByUID(MspdiContainer::Tasks, 3));
}

// The key is the UID element of the namespace, however the file declares it: on the root, on
// the container, on the task or on the field itself.
TEST(MspdiDocumentUID, KeyIsTheUIDInTheNamespaceWhereverItIsDeclared) {
  // Each row gives the Tasks markup, the UID to look for and whether a task must be found. Rows
  // with two UID elements are tried with both values: the one in the foreign namespace (4) must be
  // passed over and the project one (5) used. In the last two rows the prefix q first means the
  // project namespace, then is bound again on the task to another one.
  const struct {
    const char16_t* Tasks;
    int64_t UID;
    bool Found;
  } cases[] = {
      {u"<Tasks><Task><UID>4</UID></Task></Tasks>", 4, true},
      {u"<Tasks><Task><Name>A</Name><UID>4</UID></Task><Task><UID>4</UID><Name>B</Name></Task></Tasks>", 4, true},
      {u"<Tasks><Item><UID>4</UID></Item><Task><UID>5</UID></Task></Tasks>", 4, false},
      {u"<Tasks xmlns=\"urn:other\"><Task><UID>4</UID></Task></Tasks>", 4, false},
      {u"<Tasks><Task xmlns=\"urn:other\"><UID>4</UID></Task></Tasks>", 4, false},
      {u"<Tasks><Task><UID xmlns=\"urn:other\">4</UID><UID>5</UID></Task></Tasks>", 4, false},
      {u"<Tasks><Task><UID xmlns=\"urn:other\">4</UID><UID>5</UID></Task></Tasks>", 5, true},
      {u"<Tasks><Task xmlns:q=\"urn:q\"><q:UID>4</q:UID><UID>5</UID></Task></Tasks>", 4, false},
      {u"<Tasks><Task xmlns:q=\"urn:q\"><q:UID>4</q:UID><UID>5</UID></Task></Tasks>", 5, true},
      {u"<Tasks xmlns:q=\"http://schemas.microsoft.com/project\"><q:Task><q:UID>4</q:UID></q:Task></Tasks>", 4, true},
      {u"<Tasks xmlns:q=\"http://schemas.microsoft.com/project\"><q:Task xmlns:q=\"urn:q\"><q:UID>4</q:UID>"
       u"</q:Task></Tasks>",
       4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Tasks));
    auto doc = Doc(c.Tasks);
    // Optional output of the look-up: receives the element that supplied the key, checked below
    // only when a task was found.
    pugi::xml_node field;
    const pugi::xml_node task = doc->FindByUID(MspdiContainer::Tasks, c.UID, &field);
    EXPECT_EQ(static_cast<bool>(task), c.Found);
    // The UID element the look-up went by is the one the task's UID field is.
    if (task) {
      EXPECT_EQ(field, MspdiDocument::Child(task, u"ns:UID"));
    }
    // A visit of every element goes by the same key (the first of a key is the one found),
    // and finds fields as Child does.
    static constexpr MspdiName name(u"ns:Name");
    std::vector<pugi::xml_node> visited;
    doc->VisitKeyed(MspdiContainer::Tasks, std::span(&name, 1),
                    [&](pugi::xml_node element, int64_t key, std::span<const pugi::xml_node> fields) {
                      if (key == c.UID) visited.push_back(element);
                      // A fatal check returns from the function around it, here only the lambda,
                      // so it protects fields[0] for this element while the visit goes on to the
                      // next.
                      ASSERT_EQ(fields.size(), 1u);
                      EXPECT_EQ(fields[0], MspdiDocument::Child(element, name));
                    });
    // In the second row both tasks carry UID 4, so two nodes are visited and the first, named A,
    // must be the one the look-up returned. With no match, both sides are null nodes.
    EXPECT_EQ(visited.empty() ? pugi::xml_node() : visited.front(), task);
    // A visit of the container's elements meets what its node list holds, the Task elements
    // of the namespace marked as items.
    MspdiNodeList list(doc, MspdiContainer::Tasks);
    // Counts the visited elements so that each is compared with the list entry at the same
    // position. The final comparison with the list's count catches a visit that ends early.
    int32_t at = 0;
    doc->VisitElements(MspdiContainer::Tasks, [&](pugi::xml_node element, bool isItem) {
      EXPECT_EQ(element, list.Item(at++));
      EXPECT_EQ(isItem, MspdiDocument::IsProjectElement(element, "Task"));
    });
    EXPECT_EQ(at, list.Count());
  }
}

// Elements of one key stay in document order through keys changed in place (first, middle,
// last of a key), elements appended afterwards and a fresh index.
TEST(MspdiDocumentUID, ElementsOfOneKeyKeepDocumentOrderThroughChanges) {
  auto doc = Doc(
      u"<Assignments><Assignment><TaskUID>2</TaskUID></Assignment><Assignment><TaskUID>1</TaskUID></Assignment>"
      u"<Assignment><TaskUID>2</TaskUID></Assignment><Assignment><TaskUID>2</TaskUID></Assignment>"
      u"<Assignment><TaskUID>2</TaskUID></Assignment></Assignments>");
  MspdiNodeList all(doc, MspdiContainer::Assignments);
  ASSERT_EQ(all.Count(), 5);
  // Turns the nodes found for a key into their positions in the container, keeping the order in
  // which the look-up returned them, so a wrong order fails as well as a wrong set.
  auto positions = [&](int64_t key) {
    std::vector<int> found;
    for (const pugi::xml_node n : doc->AssignmentsOf(key))
      for (int i = 0; i < all.Count(); ++i)
        if (all.Item(i) == n) found.push_back(i);
    return found;
  };
  // Rewrites the key through the node alone. The document is not told, so its index still files
  // the element under the old key and has to check the current value when asked.
  auto setKey = [&](int position, const char* text) {
    MspdiDocument::SetValue(MspdiDocument::Child(all.Item(position), u"TaskUID"), text);
  };
  // The keys start as 2, 1, 2, 2, 2, so key 2 sits at positions 0, 2, 3 and 4.
  EXPECT_EQ(positions(2), (std::vector<int>{0, 2, 3, 4}));
  setKey(2, "5");  // middle
  EXPECT_EQ(positions(2), (std::vector<int>{0, 3, 4}));
  setKey(0, "5");  // first
  EXPECT_EQ(positions(2), (std::vector<int>{3, 4}));
  setKey(4, "5");  // last
  EXPECT_EQ(positions(2), (std::vector<int>{3}));
  // In the Assignments container the key is TaskUID, so a look-up by 2 gives the one assignment
  // still holding that value.
  EXPECT_EQ(doc->FindByUID(MspdiContainer::Assignments, 2), all.Item(3));
  // Indexed under the old key only: found under the new one after a fresh index.
  EXPECT_EQ(positions(5), std::vector<int>{});
  pugi::xml_node added = doc->CreateElement(u"Assignment");
  MspdiDocument::AppendElement(added, u"TaskUID").append_child(pugi::node_pcdata).set_value("2");
  MspdiDocument::AppendChild(doc->Container(MspdiContainer::Assignments), added);
  // The appended assignment takes position 5 and joins key 2 behind position 3, without the index
  // being dropped.
  EXPECT_EQ(positions(2), (std::vector<int>{3, 5}));
  setKey(3, "1");
  EXPECT_EQ(positions(2), (std::vector<int>{5}));
  // Position 3 now holds 1 but was indexed under 2, so key 1 still gives only position 1 until the
  // index is rebuilt.
  EXPECT_EQ(positions(1), (std::vector<int>{1}));
  // Dropping the indexes makes the next look-up read the current keys, now 5, 1, 5, 1, 5, 2. The
  // edited elements then appear under their new keys, in document order. Code that changes keys in
  // place needs this call before it searches for the new values.
  doc->ForgetUIDIndexes();
  EXPECT_EQ(positions(1), (std::vector<int>{1, 3}));
  EXPECT_EQ(positions(5), (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(positions(2), (std::vector<int>{5}));
}

TEST(MspdiDocumentUID, ContainerCreatedAfterTheFirstLookUpIsFound) {
  auto doc = MspdiDocument::CreateEmpty();
  // This look-up runs while there is no Calendars container, and its miss must not keep the
  // container created next from being searched.
  EXPECT_FALSE(doc->FindByUID(MspdiContainer::Calendars, 1));
  pugi::xml_node calendar = MspdiDocument::AppendElement(doc->EnsureContainer(MspdiContainer::Calendars), u"Calendar");
  MspdiDocument::AppendElement(calendar, u"UID").append_child(pugi::node_pcdata).set_value("1");
  EXPECT_EQ(doc->FindByUID(MspdiContainer::Calendars, 1), calendar);
}

TEST(MspdiDocumentCreate, EmptyDocumentAndDetachedElementsAreNotSaved) {
  auto doc = MspdiDocument::CreateEmpty();
  // A created element belongs to the document and already has its namespace, but stays out of the
  // saved text until it is appended.
  pugi::xml_node pending = doc->CreateElement(u"Calendar");
  EXPECT_TRUE(MspdiDocument::IsProjectElement(pending, "Calendar"));
  const std::string saved = doc->Save();
  EXPECT_NE(saved.find("<Project xmlns=\"http://schemas.microsoft.com/project\""), std::string::npos);
  EXPECT_EQ(saved.find("Calendar"), std::string::npos);
  MspdiDocument::AppendChild(doc->EnsureContainer(MspdiContainer::Calendars), pending);
  EXPECT_NE(doc->Save().find("<Calendars>"), std::string::npos);
  EXPECT_NE(doc->Save().find("<Calendar />"), std::string::npos);
}

// Under a prefixed root, an element written with a bare name would fall outside the namespace. The
// container and the task are created from plain names and must still be recognised as project
// elements.
TEST(MspdiDocumentCreate, ElementsUnderAPrefixedRootStayInTheNamespace) {
  auto doc = MspdiDocument::LoadXml(u"<p:Project xmlns:p=\"http://schemas.microsoft.com/project\"/>");
  pugi::xml_node tasks = doc->EnsureContainer(MspdiContainer::Tasks);
  EXPECT_TRUE(MspdiDocument::IsProjectElement(tasks, "Tasks"));
  pugi::xml_node task = MspdiDocument::AppendChild(tasks, doc->CreateElement(u"Task"));
  EXPECT_TRUE(MspdiDocument::IsProjectElement(task, "Task"));
  EXPECT_TRUE(doc->Container(MspdiContainer::Tasks));
}

TEST(MspdiDocumentLoad, MalformedFileIsRefusedNamingTheFile) {
  TempFile file("zelqo_mspdi_malformed.xml", "<Project><Name>x</Project>");
  // Caught by hand because the message has to be examined as well as the type. The failure line
  // after the load is reached only if nothing was thrown.
  try {
    MspdiDocument::LoadFile(file.Path());
    ADD_FAILURE() << "nothing was raised";
  } catch (const ImportException& e) {
    EXPECT_NE(Utf16ToUtf8(e.GetMessage().View()).find(file.Path()), std::string::npos);
  }
  // A file that can't be opened and text that can't be parsed raise the same exception type, so
  // callers need only one handler.
  EXPECT_THROW(MspdiDocument::LoadFile(file.Path() + ".absent"), ImportException);
  EXPECT_THROW(MspdiDocument::LoadXml(u"<a><b></a>"), ImportException);
}

TEST(MspdiDocumentLoad, ByteOrderMarkIsAcceptedAndNoEntityIsFetched) {
  TempFile secret("zelqo_mspdi_secret.txt", "SECRET");
  // Starts with the three UTF-8 byte order mark bytes, then declares an external entity that
  // points at the other temporary file and uses it inside Name. Loading must succeed, and the text
  // of that file must not turn up in the field.
  const std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE Project [<!ENTITY x SYSTEM \"file://" +
                           secret.Path() +
                           "\">]>"
                           "<Project xmlns=\"http://schemas.microsoft.com/project\"><Name>a&x;b</Name></Project>";
  TempFile file("zelqo_mspdi_bom.xml", text);
  auto doc = MspdiDocument::LoadFile(file.Path());
  EXPECT_EQ(TextAt(*doc, u"/ns:Project/ns:Name").find("SECRET"), std::string::npos);
}

TEST(MspdiDocumentLoad, ReadsAFileSavedByMicrosoftProject) {
  const std::string file =
      std::string(build_paths::TestDataDir) + "/mspdi/mpxj__task-links__task-links-project2003-mspdi.xml";
  // The sample file is optional: without it the test is reported as skipped, and the macro leaves
  // the function before anything is loaded.
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no shared test data at " << file;
  auto doc = MspdiDocument::LoadFile(file);
  EXPECT_EQ(TextAt(*doc, u"/ns:Project/ns:CalendarUID"), "1");
  EXPECT_TRUE(doc->FindByUID(MspdiContainer::Calendars, 1));
  MspdiNodeList tasks(doc, MspdiContainer::Tasks);
  EXPECT_GT(tasks.Count(), 3);
  pugi::xml_node second = doc->FindByUID(MspdiContainer::Tasks, 2);
  ASSERT_TRUE(second);
  // The summary task has no name: the first name in document order is the next task's.
  EXPECT_EQ(TextAt(*doc, u"/ns:Project/ns:Tasks/ns:Task/ns:Name"), "Task 1");
  EXPECT_STREQ(MspdiDocument::Child(MspdiDocument::Child(second, u"ns:PredecessorLink"), u"PredecessorUID")
                   .text()
                   .get(),
               "1");
}

// A loaded document keeps a field's first text inside the field's element; a document built
// node by node keeps it in a child text node. Reading, looking up by UID and writing a field
// give the same in both, for each form a field's content can take.
TEST(MspdiDocumentValue, LoadedFieldsReadAndWriteAsFieldsBuiltNodeByNode) {
  struct Case {
    const char* Uid;        // the UID element's content
    bool HasValue;
    const char16_t* Value;  // null: no value
    bool Found;             // found as UID 42
  };
  // A field's value is its first text in document order, even inside a child element:
  // "<Inner>42</Inner>" reads as 42. Text and CDATA are separate pieces, so "4<![CDATA[2]]>" reads
  // as 4 and is not found as 42, while the character reference in "4&#50;" is part of one text and
  // gives 42. An empty element has no value at all, which differs from an empty string.
  const Case cases[] = {
      {"42", true, u"42", true},
      {" 42 ", true, u" 42 ", true},
      {"", false, nullptr, false},
      {"4&#50;", true, u"42", true},
      {"<![CDATA[42]]>", true, u"42", true},
      {"4<![CDATA[2]]>", true, u"4", false},
      {"<![CDATA[4]]>2", true, u"4", false},
      {"<Inner>42</Inner>", true, u"42", true},
      {"<Inner>4</Inner>2", true, u"4", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Uid);
    const std::string task = std::string("<Task><UID>") + c.Uid + "</UID></Task>";
    auto loaded = Doc(u"<Tasks>" + Utf8ToUtf16(task) + u"</Tasks>");
    auto built = MspdiDocument::CreateEmpty();
    pugi::xml_document plain;  // parsed without embedding: text stays in child nodes
    ASSERT_TRUE(plain.load_string(task.c_str()));
    // Copies the whole subtree into the built document, so the nodes there don't depend on the
    // short-lived parsed one.
    built->EnsureContainer(MspdiContainer::Tasks).append_copy(plain.first_child());
    for (const auto& doc : {loaded, built}) {
      const pugi::xml_node uid = MspdiDocument::Child(doc->Container(MspdiContainer::Tasks).first_child(), u"UID");
      EXPECT_EQ(MspdiDocument::HasValue(uid), c.HasValue);
      const CString value = MspdiDocument::ValueOf(uid);
      EXPECT_EQ(value.IsNull(), c.Value == nullptr);
      if (c.Value) {
        EXPECT_EQ(value.ToNativeString(), c.Value);
      }
      // Looks up before the write below, while the field still has the content of the case.
      EXPECT_EQ(static_cast<bool>(doc->FindByUID(MspdiContainer::Tasks, 42)), c.Found);
      MspdiDocument::SetValue(uid, "7");
      EXPECT_EQ(MspdiDocument::ValueOf(uid).ToNativeString(), u"7");
    }
    // Both fields now hold 7, and the saved texts must be identical, so a write has to treat
    // leftover content such as CDATA or Inner the same way in both forms.
    EXPECT_EQ(loaded->Save(), built->Save());
  }
}

// Surrounding spaces and a leading plus or minus are accepted, but the whole text must be one
// integer: "1.0", "1 or 1" and a lone sign are refused. The twenty-digit number exceeds the 64-bit
// maximum of 9223372036854775807 and is refused rather than cut down.
TEST(MspdiDocumentInteger, ParsesWhatTheFormatWrites) {
  const struct {
    const char* text;
    bool ok;
    int64_t value;
  } cases[] = {
      {"7", true, 7},       {" -65535 ", true, -65535}, {"+3", true, 3}, {"", false, 0},
      {"1.0", false, 0},    {"1 or 1", false, 0},       {"-", false, 0}, {"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    int64_t v = 0;
    EXPECT_EQ(MspdiDocument::TryParseInteger(c.text, v), c.ok) << c.text;
    // The output is compared only after success; what it holds after a refusal is left open, so
    // callers should go by the returned flag.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace zelqo
