/*
 * Builds an EPUB 3 archive entirely in memory. BookEpub adds the mimetype entry, the container
 * file pointing to OEBPS/content.opf, the package document, the navigation page and one XHTML page
 * per chapter to a ZipInMemory, then closes it to get the archive's bytes. Page names come only
 * from ChapterFileName, so the manifest, spine, table of contents and zip entries agree on them by
 * index. Titles and bodies pass through XmlEscaped before entering any markup, and any failed step
 * makes the whole book nothing.
 */
#include "book/book_epub.h"

#include <zip.h>

#include <QDateTime>
#include <QUuid>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "book/xml_text.h"
#include "run/wordings.h"

namespace {

constexpr std::string_view kLanguage = "zh-CN";

// Numbers from one, zero-padded to five digits: index 41 gives chapter-00042.xhtml.
std::string ChapterFileName(std::size_t index) {
  char name[48];
  std::snprintf(name, sizeof name, "chapter-%05zu.xhtml", index + 1);
  return name;
}

// extraNamespace goes raw into the html start tag, so it must begin with a space, as the
// navigation page's epub namespace does.
std::string XhtmlHead(std::string_view escapedTitle, std::string_view extraNamespace) {
  std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n";
  head += "<html xmlns=\"http://www.w3.org/1999/xhtml\"";
  head += extraNamespace;
  head += " xml:lang=\"" + std::string(kLanguage) + "\" lang=\"" + std::string(kLanguage) + "\">\n";
  head += "<head><meta charset=\"UTF-8\"/><title>" + std::string(escapedTitle) + "</title></head>\n<body>\n";
  return head;
}

// The chapter's title for XHTML; its number for a title that is empty, since
// neither a page title nor a link of the table may be.
std::string ChapterTitle(const BookChapter& chapter, std::size_t index) {
  std::string title = XmlEscaped(chapter.title);
  // A title of only blanks counts as empty too, so a chapter at index 2 titled with two spaces
  // becomes "3".
  if (title.find_first_not_of(" \t\r\n") == std::string::npos) title = std::to_string(index + 1);
  return title;
}

// One chapter: its title as the heading, each line of its body a paragraph.
std::string ChapterXhtml(const BookChapter& chapter, std::size_t index) {
  const std::string title = ChapterTitle(chapter, index);
  std::string page = XhtmlHead(title, "");
  page += "<h1>" + title + "</h1>\n";
  const std::string body = XmlEscaped(chapter.body);
  std::size_t from = 0;
  // Splits the escaped body at every CR and every LF. A CR LF pair yields an empty line between
  // them, which the blank test drops, so "a\r\nb" gives two paragraphs. The <= lets the text after
  // the last break be read, and an empty body yields no paragraph.
  while (from <= body.size()) {
    std::size_t end = body.find_first_of("\r\n", from);
    if (end == std::string::npos) end = body.size();
    const std::string_view line = std::string_view(body).substr(from, end - from);
    if (line.find_first_not_of(" \t") != std::string_view::npos) {
      page += "<p>";
      page += line;
      page += "</p>\n";
    }
    from = end + 1;
  }
  page += "</body>\n</html>\n";
  return page;
}

std::string NavigationXhtml(std::string_view escapedBookTitle, std::span<const BookChapter> chapters) {
  std::string nav = XhtmlHead(escapedBookTitle, " xmlns:epub=\"http://www.idpf.org/2007/ops\"");
  nav += "<nav epub:type=\"toc\" id=\"toc\">\n<h1>" + XmlEscaped(WordingUtf8(Wording::bookContents)) + "</h1>\n<ol>\n";
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    nav += "<li><a href=\"" + ChapterFileName(i) + "\">" + ChapterTitle(chapters[i], i) + "</a></li>\n";
  }
  // A list may not be empty: a book without chapters lists its table itself.
  if (chapters.empty()) nav += "<li><a href=\"#toc\">" + XmlEscaped(WordingUtf8(Wording::bookContents)) + "</a></li>\n";
  nav += "</ol>\n</nav>\n</body>\n</html>\n";
  return nav;
}

std::string PackageDocument(std::string_view title, std::size_t chapterCount) {
  // A version 5 UUID is deterministic, so the same title under this fixed namespace always gives
  // the same identifier, while the modified time below changes each time the book is made.
  const QUuid identifier = QUuid::createUuidV5(QUuid(QStringLiteral("6ba7b811-9dad-11d1-80b4-00c04fd430c8")),
                                               QByteArray(title.data(), static_cast<qsizetype>(title.size())));
  const std::string modified =
      QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ")).toStdString();
  std::string opf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  opf += "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"book-id\" xml:lang=\"";
  opf += std::string(kLanguage) + "\">\n<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n";
  opf += "<dc:identifier id=\"book-id\">urn:uuid:" + identifier.toString(QUuid::WithoutBraces).toStdString() +
         "</dc:identifier>\n";
  opf += "<dc:title>" + XmlEscaped(title) + "</dc:title>\n";
  opf += "<dc:language>" + std::string(kLanguage) + "</dc:language>\n";
  opf += "<meta property=\"dcterms:modified\">" + modified + "</meta>\n</metadata>\n<manifest>\n";
  opf += "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n";
  for (std::size_t i = 0; i < chapterCount; ++i) {
    opf += "<item id=\"c" + std::to_string(i + 1) + "\" href=\"" + ChapterFileName(i) +
           "\" media-type=\"application/xhtml+xml\"/>\n";
  }
  opf += "</manifest>\n<spine>\n";
  // With no chapters the spine lists the navigation page instead, so the spine is never empty.
  if (chapterCount == 0) opf += "<itemref idref=\"nav\"/>\n";
  for (std::size_t i = 0; i < chapterCount; ++i) opf += "<itemref idref=\"c" + std::to_string(i + 1) + "\"/>\n";
  opf += "</spine>\n</package>\n";
  return opf;
}

constexpr std::string_view kContainer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
    "<rootfiles><rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
    "</rootfiles>\n</container>\n";

// A zip archive built in memory; libzip owns every entry's bytes once added.
class ZipInMemory {
 public:
  ZipInMemory() {
    zip_error_init(&error_);
    source_ = zip_source_buffer_create(nullptr, 0, 0, &error_);
    if (source_ == nullptr) return;
    // Without this, zip_close would free the buffer source along with the archive and Close could
    // not read the bytes back; the destructor frees it instead.
    zip_source_keep(source_);  // the bytes are read back after the archive is closed
    archive_ = zip_open_from_source(source_, ZIP_TRUNCATE, &error_);
  }
  ~ZipInMemory() {
    // An archive still open here never closed successfully, so it is thrown away without writing.
    if (archive_ != nullptr) zip_discard(archive_);
    if (source_ != nullptr) zip_source_free(source_);
    zip_error_fini(&error_);
  }
  ZipInMemory(const ZipInMemory&) = delete;
  ZipInMemory& operator=(const ZipInMemory&) = delete;

  bool Add(const std::string& name, std::string_view bytes, bool stored) {
    if (archive_ == nullptr) return false;
    // One byte is allocated for an empty entry so a null pointer never reaches libzip; the length
    // passed stays zero.
    void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
    if (copy == nullptr) return false;
    std::memcpy(copy, bytes.data(), bytes.size());
    // With the last argument 1, libzip frees copy once the source is done, so it is freed here
    // only when no source was made.
    zip_source_t* entry = zip_source_buffer(archive_, copy, bytes.size(), 1);
    if (entry == nullptr) {
      std::free(copy);
      return false;
    }
    // When adding fails, the entry source still belongs to this code and is freed here.
    const zip_int64_t index = zip_file_add(archive_, name.c_str(), entry, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(entry);
      return false;
    }
    return zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                    stored ? 0 : 6) == 0;
  }

  // Writes the archive and gives its bytes.
  std::optional<std::string> Close() {
    if (archive_ == nullptr) return std::nullopt;
    const int closed = zip_close(archive_);
    if (closed != 0) return std::nullopt;
    // The archive is forgotten only after a successful close; a failed close leaves it for the
    // destructor to discard.
    archive_ = nullptr;
    if (zip_source_open(source_) != 0) return std::nullopt;
    std::string bytes;
    char buffer[1 << 16];
    zip_int64_t got = 0;
    while ((got = zip_source_read(source_, buffer, sizeof buffer)) > 0)
      bytes.append(buffer, static_cast<std::size_t>(got));
    zip_source_close(source_);
    // A negative read means the bytes are incomplete, so nothing is returned rather than a
    // truncated archive.
    if (got < 0) return std::nullopt;
    return bytes;
  }

 private:
  zip_error_t error_{};
  zip_source_t* source_ = nullptr;
  zip_t* archive_ = nullptr;
};

}  // namespace

std::optional<std::string> BookEpub(std::string_view title, std::span<const BookChapter> chapters) {
  ZipInMemory zip;
  // The media type comes first and uncompressed, so a reader can tell the file's kind from its first bytes.
  bool added = zip.Add("mimetype", "application/epub+zip", true);
  added = added && zip.Add("META-INF/container.xml", kContainer, false);
  added = added && zip.Add("OEBPS/content.opf", PackageDocument(title, chapters.size()), false);
  added = added && zip.Add("OEBPS/nav.xhtml", NavigationXhtml(XmlEscaped(title), chapters), false);
  // The loop stops at the first failed entry, just as the && chain above skips every add after a
  // failure.
  for (std::size_t i = 0; i < chapters.size() && added; ++i) {
    added = zip.Add("OEBPS/" + ChapterFileName(i), ChapterXhtml(chapters[i], i), false);
  }
  if (!added) return std::nullopt;
  return zip.Close();
}
