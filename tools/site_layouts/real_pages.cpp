/*
 * Loads the hand-labelled real pages from a folder whose truth.json maps keys of the form
 * "site/file" to a title and a body, each key also naming the saved HTML file beside it.
 * ReadRealSites reads them and groups them per site in sorted order, and can keep only the sites a
 * filter accepts; IsSetAside and MeasureSetAside are the usual inputs to that filter.
 * RealPagesFolder gives the folder relative to the source tree.
 */
#include "tools/site_layouts/real_pages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// Reads the whole file as raw bytes into content; returns false only when the file cannot be
// opened, and then content is left as it was.
bool ReadFile(const std::filesystem::path& path, std::string& content) {
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  content.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return true;
}

}  // namespace

bool IsSetAside(std::string_view site) {
  static constexpr std::string_view kSetAside[] = {"en-wapo", "en-ehow"};
  return std::find(std::begin(kSetAside), std::end(kSetAside), site) != std::end(kSetAside);
}

bool MeasureSetAside() {
  const char* value = std::getenv("GLEANER_MEASURE_SET_ASIDE");
  // Any other value, an empty one included, counts as not asked.
  return value && std::string_view(value) == "1";
}

std::filesystem::path RealPagesFolder() {
  // The result keeps its ".." step; the messages of ReadRealSites show folders through
  // lexically_normal.
  return std::filesystem::path(GLEANER_SOURCE_DIR) / ".." / "shared" / "real-pages";
}

std::vector<RealSite> ReadRealSites(const std::filesystem::path& folder, std::string& missing,
                                    const std::function<bool(std::string_view site)>& wanted) {
  std::string truthText;
  if (!ReadFile(folder / "truth.json", truthText)) {
    missing = folder.lexically_normal().string() + " is missing: the real sites are skipped";
    return {};
  }
  QJsonParseError error{};
  const QJsonDocument truth = QJsonDocument::fromJson(QByteArray::fromStdString(truthText), &error);
  if (!truth.isObject()) {
    missing = (folder / "truth.json").lexically_normal().string() + " is not valid JSON: the real sites are skipped";
    return {};
  }
  // Keys compare as strings, so a site's files come out as "1.html", "10.html", "2.html" and not
  // in numeric order.
  std::map<std::string, std::map<std::string, RealArticle>> sites;  // sorted by folder, then file
  const QJsonObject entries = truth.object();
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    const std::string key = entry.key().toStdString();
    const std::size_t slash = key.find('/');
    // Keys without a slash are skipped, and the filter sees only the part before the first slash,
    // so the HTML of unwanted sites is never read; for "ifeng/1.html" it sees "ifeng" and the file
    // is "1.html".
    if (slash == std::string::npos || (wanted && !wanted(std::string_view(key).substr(0, slash)))) continue;
    RealArticle article;
    article.file = key.substr(slash + 1);
    article.title = entry.value().toObject().value(QStringLiteral("title")).toString().toStdString();
    article.body = entry.value().toObject().value(QStringLiteral("body")).toString().toStdString();
    // An entry whose HTML cannot be read is dropped instead of being kept without a page.
    if (!ReadFile(folder / key, article.html)) continue;
    sites[key.substr(0, slash)][article.file] = std::move(article);
  }
  std::vector<RealSite> result;
  for (auto& [name, articles] : sites) {
    RealSite site{name, {}};
    for (auto& entry : articles) site.articles.push_back(std::move(entry.second));
    result.push_back(std::move(site));
  }
  // missing is written only in the three empty outcomes; when sites are found it keeps whatever
  // the caller passed in.
  if (result.empty())
    missing = folder.lexically_normal().string() + " holds no labelled page: the real sites are skipped";
  return result;
}
