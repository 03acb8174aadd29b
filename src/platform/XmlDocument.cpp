/*
 * Wraps pugixml, which works in UTF-8 here, behind an interface in UTF-16: names and text are
 * converted on each call in either direction. The loading methods all end in Load, which turns a
 * failed parse result into an exception. Xml and Save both serialize through StringWriter, and
 * SaveFile writes what Save returns. Nodes are light handles into the tree owned by the document,
 * so a change made through one is seen by the others.
 */
#include "platform/XmlDocument.h"

#include <fstream>
#include <new>

#include "platform/internal/Utf.h"

namespace zelqo::platform {

using internal::FromUtf8;
using internal::ToUtf8;

namespace {

// pugixml skips a DOCTYPE unless asked to keep it, and expands only the predefined
// entities and character references: nothing here reads a DTD or an external entity.
constexpr unsigned kParseOptions = pugi::parse_default;

unsigned ParseOptions(const XmlLoadOptions& options) {
  return options.EmbedFirstText ? kParseOptions | pugi::parse_embed_pcdata : kParseOptions;
}

class StringWriter final : public pugi::xml_writer {
 public:
  // pugixml may deliver the output in several chunks, so each call appends.
  void write(const void* data, size_t size) override { Out.append(static_cast<const char*>(data), size); }
  std::string Out;
};

// Collects text depth first, so "<a>x<b>y</b>z</a>" gives "xyz" whether or not the first text is
// embedded. Comments and processing instructions add nothing.
void AppendText(pugi::xml_node node, std::string& out) {
  if (node.type() == pugi::node_element) out += node.value();  // embedded first text, if any
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
      out += c.value();
    else if (c.type() == pugi::node_element)
      AppendText(c, out);
  }
}

}  // namespace

std::u16string XmlNode::Name() const { return FromUtf8(Node_.name()); }

std::u16string XmlNode::Text() const {
  // A text or CDATA node has no children to walk; its text is its own value.
  if (Node_.type() == pugi::node_pcdata || Node_.type() == pugi::node_cdata) return FromUtf8(Node_.value());
  std::string out;
  AppendText(Node_, out);
  return FromUtf8(out);
}

void XmlNode::SetText(std::u16string_view text) {
  while (pugi::xml_node c = Node_.first_child()) Node_.remove_child(c);
  // pugixml copies the string into the document, so the temporary may end with this statement.
  if (!text.empty()) Node_.append_child(pugi::node_pcdata).set_value(ToUtf8(text).c_str());
}

// Walks the whole list on each call, so avoid it as a loop bound. A text embedded by
// EmbedFirstText is not a child node and is not counted.
int32_t XmlNode::ChildNodeCount() const noexcept {
  int32_t n = 0;
  for (pugi::xml_node c = Node_.first_child(); c; c = c.next_sibling()) ++n;
  return n;
}

XmlNode XmlNode::FirstChildElement() const noexcept {
  pugi::xml_node c = Node_.first_child();
  while (c && c.type() != pugi::node_element) c = c.next_sibling();
  return XmlNode(c);
}

XmlNode XmlNode::NextSiblingElement() const noexcept {
  pugi::xml_node c = Node_.next_sibling();
  while (c && c.type() != pugi::node_element) c = c.next_sibling();
  return XmlNode(c);
}

XmlNode XmlNode::Child(std::u16string_view name) const { return XmlNode(Node_.child(ToUtf8(name).c_str())); }

// A lookup that can change the document: an element created here is also saved. A second call with
// the same name finds the first one's element.
XmlNode XmlNode::ChildOrCreate(std::u16string_view name) {
  const std::string n = ToUtf8(name);
  pugi::xml_node c = Node_.child(n.c_str());
  if (!c) c = Node_.append_child(n.c_str());
  return XmlNode(c);
}

XmlNode XmlNode::AppendElement(std::u16string_view name) { return XmlNode(Node_.append_child(ToUtf8(name).c_str())); }

std::optional<std::u16string> XmlNode::Attribute(std::u16string_view name) const {
  pugi::xml_attribute a = Node_.attribute(ToUtf8(name).c_str());
  // Keeps an absent attribute apart from one that is present but empty.
  if (!a) return std::nullopt;
  return FromUtf8(a.value());
}

void XmlNode::SetAttribute(std::u16string_view name, std::u16string_view value) {
  const std::string n = ToUtf8(name);
  pugi::xml_attribute a = Node_.attribute(n.c_str());
  // Reusing an existing attribute keeps its place and avoids a duplicate name.
  if (!a) a = Node_.append_attribute(n.c_str());
  a.set_value(ToUtf8(value).c_str());
}

XmlDocument::XmlDocument() : Doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;

void XmlDocument::Load(const pugi::xml_parse_result& result) {
  if (result) return;
  // A failed parse can leave a partial tree behind; the reset drops it before the exception
  // leaves.
  Doc_->reset();
  throw XmlParseError(std::string("XML parse error: ") + result.description() + " at offset " +
                          std::to_string(result.offset),
                      result.offset);
}

void XmlDocument::LoadXml(std::u16string_view text, const XmlLoadOptions& options) {
  // The text is converted before parsing, so an error's offset counts UTF-8 bytes, not UTF-16
  // units.
  LoadUtf8(ToUtf8(text), options);
}

void XmlDocument::LoadUtf8(std::string_view text, const XmlLoadOptions& options) {
  // The encoding is fixed, so a declaration in the text that names another one has no effect.
  // pugixml parses a copy, and the caller's text need not outlive the call.
  Load(Doc_->load_buffer(text.data(), text.size(), ParseOptions(options), pugi::encoding_utf8));
}

void XmlDocument::LoadFile(const std::string& path, const XmlLoadOptions& options) {
  // Opened at the end so that tellg gives the size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw XmlParseError("Cannot open file \"" + path + "\"", -1);
  // One buffer, read straight from the file and parsed in place; the document owns it.
  const std::streamoff size = in.tellg();
  if (size < 0) throw XmlParseError("Cannot read file \"" + path + "\"", -1);
  in.seekg(0);
  const size_t bytes = static_cast<size_t>(size);
  // The document will free this buffer itself, so it has to come from pugixml's own allocator. An
  // empty file still asks for one byte, because a null result for zero bytes would look like lack
  // of memory.
  void* buffer = pugi::get_memory_allocation_function()(bytes == 0 ? 1 : bytes);
  if (!buffer) throw std::bad_alloc();
  if (!in.read(static_cast<char*>(buffer), size)) {
    // The document does not own the buffer yet, so it is freed here.
    pugi::get_memory_deallocation_function()(buffer);
    throw XmlParseError("Cannot read file \"" + path + "\"", -1);
  }
  // Ownership passes with this call even if parsing fails, so the buffer must not be freed
  // afterwards.
  Load(Doc_->load_buffer_inplace_own(buffer, bytes, ParseOptions(options), pugi::encoding_auto));
}

std::u16string XmlDocument::Xml() const {
  // Returns before the line end is added, so an empty document gives no text at all.
  if (!Doc_->first_child()) return {};
  StringWriter w;
  Doc_->save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return FromUtf8(w.Out) + u"\r\n";
}

std::string XmlDocument::Save(const XmlSaveOptions& options) const {
  StringWriter w;
  // The declaration is left out here because it is put in front by hand below, matching the chosen
  // encoding.
  Doc_->save(w, "  ", (options.Indent ? pugi::format_indent : pugi::format_raw) | pugi::format_no_declaration,
             pugi::encoding_utf8);
  const bool utf16 = options.Encoding == XmlEncoding::Utf16LE;
  std::string text;
  if (options.Declaration) {
    text = utf16 ? R"(<?xml version="1.0" encoding="UTF-16"?>)" : R"(<?xml version="1.0" encoding="UTF-8"?>)";
    if (options.Indent) text += '\n';
  }
  text += w.Out;
  if (!utf16) return options.ByteOrderMark ? "\xEF\xBB\xBF" + text : text;
  std::string bytes = options.ByteOrderMark ? std::string("\xFF\xFE") : std::string();
  // The declaration is already part of text, so it is encoded too. Each unit goes low byte first:
  // U+00E9 becomes E9 00, and a surrogate pair becomes four bytes.
  for (char16_t c : FromUtf8(text)) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

void XmlDocument::SaveFile(const std::string& path, const XmlSaveOptions& options) const {
  // Serialized before the file is opened, since opening truncates it; an exception in Save leaves
  // the old file untouched.
  const std::string data = Save(options);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  // A failed open also leaves the stream in a failed state, so it is reported here too.
  if (!out) throw std::runtime_error("Cannot write file \"" + path + "\"");
}

XmlNode XmlDocument::DocumentElement() const { return XmlNode(Doc_->document_element()); }

XmlNode XmlDocument::CreateDocumentElement(std::u16string_view name) {
  if (Doc_->document_element()) throw std::logic_error("the document already has a root element");
  return XmlNode(Doc_->append_child(ToUtf8(name).c_str()));
}

// Destroys the tree, so nodes obtained earlier must not be used afterwards.
void XmlDocument::Clear() { Doc_->reset(); }

}  // namespace zelqo::platform
