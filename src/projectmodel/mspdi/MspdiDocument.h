// MspdiDocument: a Microsoft Project XML document, seen the way the readers and writers of
// the exchange need it. pugixml knows no namespaces and no XPath over them, so this layer
// supplies the little that is used: elements matched by local name in the Microsoft Project
// namespace (paths spelled "/ns:Project/ns:Tasks/*" or "ns:UID", the "ns" prefix standing for
// that namespace whatever prefix the file itself uses), text values, elements created in that
// namespace, node lists that see elements appended after they were taken, and look-ups of
// calendars, resources, tasks and assignments by UID value.
//
//   auto doc = MspdiDocument::LoadFile(path);          // ImportException naming the file
//   pugi::xml_node name = doc->Select(doc->Document(), u"/ns:Project/ns:Name");
//   pugi::xml_node task = doc->FindByUID(MspdiContainer::Tasks, 7);
//
// UIDs are looked up by their integer value in an index built once per document and extended
// as elements are appended, never by putting file text into a query. An index entry whose UID
// text was changed in place is dropped when next met; such an element is found again only
// through a new document object.
//
// Lifetime: nodes are handles into the document and live as long as it and their element.
// Detached elements (CreateElement) wait in a holding area outside the root until appended;
// Save writes only the root. Thread rules: one thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "framework/system/CString.h"
#include "platform/XmlDocument.h"
#include "framework/collections/FlatIndex.h"

namespace zelqo {

// The namespace of every element of the format.
inline constexpr char16_t MsProjectNamespace[] = u"http://schemas.microsoft.com/project";

// A name the program spells in its own code ("ns:UID", "Task"): its local part (without "ns:")
// is encoded to UTF-8 at compile time, so that looking elements up by it compares the
// document's bytes and converts nothing. The spelling stays for error messages.
//
//   static constexpr MspdiName uid(u"ns:UID");
//   pugi::xml_node field = MspdiDocument::Child(task, uid);
class MspdiName {
 public:
  consteval explicit MspdiName(const char16_t* spelled) : Spelled_(spelled) {
    std::u16string_view local = Spelled_;
    if (local.starts_with(u"ns:")) local.remove_prefix(3);
    for (const char16_t ch : local) {
      if (ch < 0x80) {
        Put(static_cast<char>(ch));
      } else if (ch < 0x800) {
        Put(static_cast<char>(0xC0 | (ch >> 6)));
        Put(static_cast<char>(0x80 | (ch & 0x3F)));
      } else {
        // The format's names are ASCII; a constant beyond the first plane is not needed.
        if (ch >= 0xD800 && ch <= 0xDFFF) throw "MspdiName: no surrogates";
        Put(static_cast<char>(0xE0 | (ch >> 12)));
        Put(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        Put(static_cast<char>(0x80 | (ch & 0x3F)));
      }
      if (ch == u':') HasColon_ = true;
    }
  }

  // As the code spells it: "ns:UID".
  constexpr std::u16string_view Spelled() const noexcept { return Spelled_; }
  // The local part in UTF-8: "UID".
  constexpr std::string_view Local() const noexcept { return {Local_, Size_}; }
  // Whether the local part holds a colon (then no unprefixed element has that local name).
  constexpr bool HasColon() const noexcept { return HasColon_; }

 private:
  consteval void Put(char byte) {
    // A constant name that does not fit does not compile.
    if (Size_ == sizeof Local_) throw "MspdiName: the local name is too long";
    Local_[Size_++] = byte;
  }

  std::u16string_view Spelled_;
  char Local_[31] = {};
  uint8_t Size_ = 0;
  bool HasColon_ = false;
};

// The containers under Project whose children are looked up by a UID.
enum class MspdiContainer { Calendars, Resources, Tasks, Assignments };

class MspdiDocument;

// Child elements of one parent (optionally only those of one local name), read by index and
// growing with elements appended later. The parent of a container list is found when it
// first exists, so a list taken before "Calendars" was created sees the calendars added
// after. Holds its document alive.
class MspdiNodeList {
 public:
  // Every child element of the container under the root.
  MspdiNodeList(std::shared_ptr<MspdiDocument> doc, MspdiContainer container);
  // The children of parent with that local name (no prefix).
  MspdiNodeList(std::shared_ptr<MspdiDocument> doc, pugi::xml_node parent, std::string localName);

  int32_t Count();
  // A null node for an index outside the list.
  pugi::xml_node Item(int32_t index);
  bool HasParent();

 private:
  void Refresh();

  std::shared_ptr<MspdiDocument> Doc_;
  bool IsContainer_ = false;
  MspdiContainer Container_ = MspdiContainer::Calendars;
  pugi::xml_node Parent_;
  std::string LocalName_;
  std::vector<pugi::xml_node> Items_;
};

class MspdiDocument : public std::enable_shared_from_this<MspdiDocument> {
 public:
  MspdiDocument();
  MspdiDocument(const MspdiDocument&) = delete;
  MspdiDocument& operator=(const MspdiDocument&) = delete;

  // A new document: an empty Project element with the namespace as its default namespace.
  static std::shared_ptr<MspdiDocument> CreateEmpty();
  // A document from a file or a text. A byte-order mark is accepted; no DTD and no external
  // entity is read. Text that is not well-formed raises ImportException naming the file.
  static std::shared_ptr<MspdiDocument> LoadFile(const std::string& path);
  static std::shared_ptr<MspdiDocument> LoadXml(std::u16string_view text);

  // UTF-8 with an XML declaration, indented; only the root element is written.
  std::string Save() const;
  void SaveFile(const std::string& path) const;

  // The document node (context of absolute paths) and its root element.
  pugi::xml_node Document() const;
  pugi::xml_node Root() const;

  // The first node a path selects from context: steps separated by "/", each "ns:Name",
  // "Name" or "*"; a leading "/" starts at the document. Null when nothing is selected.
  static pugi::xml_node Select(pugi::xml_node context, std::u16string_view path);
  // The first child element of that local name (a "ns:" prefix is allowed) in the namespace.
  static pugi::xml_node Child(pugi::xml_node parent, std::u16string_view name);
  static pugi::xml_node Child(pugi::xml_node parent, const MspdiName& name);
  // What Child answers for each of several names, in one pass over the children: found[i]
  // for names[i] (null when none). At most MaxChildrenAtOnce names.
  static constexpr size_t MaxChildrenAtOnce = 64;
  static void Children(pugi::xml_node parent, std::span<const MspdiName> names, std::span<pugi::xml_node> found);
  // The same, and in the same pass every child element named gathered appended to gatheredOut.
  static void Children(pugi::xml_node parent, std::span<const MspdiName> names, std::span<pugi::xml_node> found,
                       const MspdiName& gathered, std::vector<pugi::xml_node>& gatheredOut);
  // Appends to out every child element of that name in the namespace, in document order.
  static void AppendChildren(pugi::xml_node parent, const MspdiName& name, std::vector<pugi::xml_node>& out);
  // Whether node is an element of the namespace (with that local name, when one is given).
  static bool IsProjectElement(pugi::xml_node node, std::string_view localName = {});
  static std::string_view LocalName(pugi::xml_node node);

  // The text of a node as the readers see it: a text node's value, an element's text.
  static CString TextOf(pugi::xml_node node);
  // A field's value is the text of the element's first child. A loaded document keeps a
  // first child that is text inside the element itself (XmlLoadOptions::EmbedFirstText: a
  // third less memory for a large file), so fields are read and written only through these
  // three, which see both forms.
  //
  // Whether the element has a value: a first text or any child node.
  static bool HasValue(pugi::xml_node element);
  // The text of the element's first child; null when it has none.
  static CString ValueOf(pugi::xml_node element);
  // The UTF-8 text ValueOf converts when the element's first child is text (its own first
  // text or a text node); null for any other element.
  static const char* PlainValueOf(pugi::xml_node element);
  // The element's first child replaced by a text node of that UTF-8 text.
  static void SetValue(pugi::xml_node element, const char* utf8);

  // A new element of the namespace, not attached anywhere yet.
  pugi::xml_node CreateElement(std::u16string_view name);
  // Appends an element of this document to a parent: a detached one is moved there; one in
  // the tree elsewhere is moved too. Returns the element.
  static pugi::xml_node AppendChild(pugi::xml_node parent, pugi::xml_node child);
  // An element of the namespace appended as the last child of parent.
  static pugi::xml_node AppendElement(pugi::xml_node parent, std::u16string_view name);

  // The container element under the root, or null.
  pugi::xml_node Container(MspdiContainer container) const;
  // The container, created (and appended to the root) when absent.
  pugi::xml_node EnsureContainer(MspdiContainer container);

  // The element of the container whose UID (TaskUID for assignments) has that value; null
  // when none has. keyField, when given, receives that UID element.
  pugi::xml_node FindByUID(MspdiContainer container, int64_t uid, pugi::xml_node* keyField = nullptr);
  // The assignments whose TaskUID has that value, in document order; valid until the next
  // call.
  const std::vector<pugi::xml_node>& AssignmentsOf(int64_t taskUID);
  // Calls visit(element, isItem) for each child element of the container in document order
  // (what MspdiNodeList(doc, container) holds); isItem: the element is a Calendar, Resource,
  // Task or Assignment of the namespace, one FindByUID can find. The namespace is resolved
  // once for the container, not per element. For a reader that leaves the container as it is
  // while the visit runs.
  using ElementVisit = std::function<void(pugi::xml_node element, bool isItem)>;
  void VisitElements(MspdiContainer container, const ElementVisit& visit) const;
  // Calls visit(element, key, fields) for each Calendar, Resource, Task or Assignment of the
  // container whose key field (as FindByUID reads it) holds an integer, in document order;
  // fields[i] is what Child(element, names[i]) answers. The key and the fields are found in
  // one pass over each element's children: for a reader that goes through every element
  // once, where FindByUID's index would be a second pass and a second touch of each element.
  // At most MaxChildrenAtOnce - 1 names.
  using KeyedVisit = std::function<void(pugi::xml_node element, int64_t key, std::span<const pugi::xml_node> fields)>;
  void VisitKeyed(MspdiContainer container, std::span<const MspdiName> names, const KeyedVisit& visit) const;
  // The integer a key field holds as FindByUID and AssignmentsOf read it; false for other text.
  static bool KeyValueOf(pugi::xml_node field, int64_t& value);
  // After UIDs were changed in place: the look-ups by UID index the document afresh.
  void ForgetUIDIndexes();

  // The task's outline parent: the nearest earlier element of the Tasks container whose
  // OutlineLevel is one less than the task's, whatever branch it belongs to; null when there
  // is none or the task is not in the container. Built in one pass per document and extended
  // as tasks are appended; levels are taken as they stand when a task is first met.
  pugi::xml_node OutlineParent(pugi::xml_node task);

  // Integer text as the format writes it (blanks around it allowed); false for other text.
  static bool TryParseInteger(std::string_view text, int64_t& value);

  static const char16_t* ContainerName(MspdiContainer container);
  static const char16_t* ItemName(MspdiContainer container);

 private:
  // The elements of each key chained through one array in document order, the chains'
  // ends in a flat table: no allocation per element.
  struct UidIndex {
    struct Entry {
      pugi::xml_node Node;
      int32_t Next = -1;
    };
    struct Chain {
      int32_t First = -1;
      int32_t Last = -1;
    };
    pugi::xml_node ContainerNode;
    pugi::xml_node LastScanned;
    std::vector<Entry> Entries;
    FlatIndex<int64_t, Chain> Chains;
  };

  // The declaration and the root element, indented.
  void Write(pugi::xml_writer& writer) const;
  UidIndex& Index(MspdiContainer container);
  void Scan(MspdiContainer container, UidIndex& index);
  // Calls visit(node, keyField) for the key's elements in document order until it answers false;
  // entries whose key text was changed since they were indexed are dropped on the way.
  template <class Visit>
  void VisitKey(MspdiContainer container, int64_t key, Visit&& visit);

  struct OutlineIndex {
    pugi::xml_node ContainerNode;
    pugi::xml_node LastScanned;
    std::unordered_map<int64_t, pugi::xml_node> LastAtLevel;
    std::unordered_map<pugi::xml_node_struct*, pugi::xml_node> Parents;
  };

  platform::XmlDocument Xml_;
  OutlineIndex Outline_;
  pugi::xml_node Holding_;
  UidIndex Indexes_[4];
  std::vector<pugi::xml_node> Assignments_;  // AssignmentsOf's answer
};

}  // namespace zelqo
