// XmlDocument and XmlNode: the platform's XML access over pugixml, in UTF-16 like the rest
// of the program. It serves component serialization (small one-line documents held in
// strings), the settings file and Microsoft Project XML files.
//
//   XmlDocument doc;
//   XmlNode root = doc.CreateDocumentElement(u"Css");
//   root.AppendElement(u"Frozen").SetText(u"False");
//   std::u16string text = doc.Xml();               // u"<Css><Frozen>False</Frozen></Css>\r\n"
//
//   doc.LoadXml(text);                              // XmlParseError for malformed text
//   std::u16string v = doc.DocumentElement().ChildOrCreate(u"Caption").Text();  // u"" if absent
//
// Safety: documents are parsed without any DTD processing. A DOCTYPE is skipped, entities
// other than the five predefined ones and character references are never expanded, and
// nothing outside the given text or file is ever read.
//
// Lifetime: an XmlNode is a handle into its document and is valid while the document lives
// and the node is not removed. Thread rules: a document belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace zelqo::platform {

// Malformed XML text or an unreadable file; the message names the problem and its offset.
class XmlParseError : public std::runtime_error {
 public:
  XmlParseError(const std::string& message, int64_t offset) : std::runtime_error(message), Offset_(offset) {}
  // Byte offset into the parsed text (UTF-8, or the file's own encoding), -1 when unknown.
  int64_t Offset() const noexcept { return Offset_; }

 private:
  int64_t Offset_;
};

class XmlNode {
 public:
  XmlNode() = default;
  explicit XmlNode(pugi::xml_node node) noexcept : Node_(node) {}

  bool IsNull() const noexcept { return !Node_; }
  explicit operator bool() const noexcept { return static_cast<bool>(Node_); }
  bool IsElement() const noexcept { return Node_.type() == pugi::node_element; }
  std::u16string Name() const;

  // The text of every text and CDATA node inside this one, in document order (an element's
  // own first text too, when its document was loaded with EmbedFirstText).
  std::u16string Text() const;
  // Replaces the node's children by one text node (none for an empty text).
  void SetText(std::u16string_view text);

  // All child nodes (elements, text, comments, ...).
  int32_t ChildNodeCount() const noexcept;
  XmlNode FirstChildElement() const noexcept;
  XmlNode NextSiblingElement() const noexcept;
  // The first child element of that name, or a null node.
  XmlNode Child(std::u16string_view name) const;
  // The first child element of that name; an absent one is appended, empty (the habit of
  // the original document binding, which callers rely on to read absent values as empty).
  XmlNode ChildOrCreate(std::u16string_view name);
  // A new last child element.
  XmlNode AppendElement(std::u16string_view name);

  std::optional<std::u16string> Attribute(std::u16string_view name) const;
  void SetAttribute(std::u16string_view name, std::u16string_view value);

  pugi::xml_node Native() const noexcept { return Node_; }
  friend bool operator==(const XmlNode& a, const XmlNode& b) noexcept { return a.Node_ == b.Node_; }

 private:
  pugi::xml_node Node_;
};

enum class XmlEncoding { Utf8, Utf16LE };

struct XmlLoadOptions {
  // An element whose first child is text keeps that text as its own value instead of in a
  // child node: one node less per text, a third of a large document of short fields.
  // Readers of such a document look at an element's value before its children.
  bool EmbedFirstText = false;
};

struct XmlSaveOptions {
  XmlEncoding Encoding = XmlEncoding::Utf8;
  // An XML declaration naming the encoding.
  bool Declaration = true;
  // One element per line, indented by two spaces; otherwise the text as it stands.
  bool Indent = true;
  // A byte-order mark before the text.
  bool ByteOrderMark = false;
};

class XmlDocument {
 public:
  XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;
  ~XmlDocument();

  // Replace the content by the parsed text; on failure the document is left empty.
  void LoadXml(std::u16string_view text, const XmlLoadOptions& options = {});
  void LoadUtf8(std::string_view text, const XmlLoadOptions& options = {});
  // The encoding is found from the byte-order mark or the declaration (UTF-8 without either).
  void LoadFile(const std::string& path, const XmlLoadOptions& options = {});

  // The document's text as the original binding gave it: no declaration, no whitespace
  // added, and CR LF after the last node ("<Css/>\r\n"); an empty document gives "".
  std::u16string Xml() const;
  std::string Save(const XmlSaveOptions& options) const;
  void SaveFile(const std::string& path, const XmlSaveOptions& options) const;

  // The root element, or a null node.
  XmlNode DocumentElement() const;
  // Appends the root element (a document has one; a second raises std::logic_error).
  XmlNode CreateDocumentElement(std::u16string_view name);
  void Clear();

 private:
  void Load(const pugi::xml_parse_result& result);

  std::unique_ptr<pugi::xml_document> Doc_;
};

}  // namespace zelqo::platform
