/*
 * Builds article text and ids from a number alone, with no state kept between calls.
 * ArticleContent takes the title from the subject and event tables by the number's residues. It
 * fills four to six paragraphs of one or two stock sentences, drawn by a Sequence seeded from the
 * number. MadeUpId runs the same step inline to pick characters from the caller's alphabet.
 */
#include "tools/site_layouts/site_content.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<const char*, 12> kSubjects = {"城市绿道", "社区食堂", "老街改造", "夜间公交",
                                                   "乡村书屋", "湿地公园", "旧厂房",   "山区小学",
                                                   "河道治理", "菜市场",   "图书馆",   "志愿服务队"};
constexpr std::array<const char*, 8> kEvents = {"正式开放", "完成升级",   "迎来新变化", "走进居民生活",
                                                "收获好评", "开始试运行", "再添新功能", "启动第二阶段"};
constexpr std::array<const char*, 16> kSentences = {
    "清晨的阳光洒在新修的步道上，散步的老人和跑步的年轻人络绎不绝。",
    "负责项目的工作人员介绍说，前期调研走访了上百户居民，收集了大量意见。",
    "不少市民表示，过去这里杂草丛生，如今已经成了周末休闲的好去处。",
    "为了方便行动不便的居民，入口处专门设置了无障碍通道和休息座椅。",
    "附近学校的孩子们放学后常常结伴来到这里，读书、画画、做游戏。",
    "管理方计划在下一阶段增加照明设施，并邀请居民参与日常维护。",
    "记者在现场看到，志愿者们正耐心地为前来咨询的群众答疑解惑。",
    "一位在此生活多年的居民感慨地说，家门口的变化让人实实在在感到幸福。",
    "专家认为，这类贴近生活的小项目，往往比大工程更能提升群众的获得感。",
    "据了解，相关部门还将总结经验，把好的做法推广到更多街道和乡镇。",
    "傍晚时分，广场上响起了悠扬的音乐，跳舞的人群渐渐多了起来。",
    "在改造过程中，施工方尽量保留了原有的树木和具有历史意义的老建筑。",
    "商户们也从中受益，客流量明显增加，不少店铺延长了营业时间。",
    "活动现场还设置了意见箱，欢迎大家继续提出宝贵的建议和想法。",
    "随着配套设施不断完善，这里吸引了越来越多外地游客前来参观。",
    "工作人员提醒，游览时请爱护公共设施，共同维护整洁优美的环境。",
};

// A small deterministic generator, so every run serves the same site.
struct Sequence {
  std::uint32_t state;
  // One linear congruential step mod 2^32 by unsigned wraparound; the shift drops the low eight
  // bits, which in such a generator repeat with short periods.
  std::uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
};

std::string NumberWord(int n) {
  static constexpr std::array<const char*, 10> kDigits = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  // Spells 0 to 99 with kDigits: 10 gives the ten sign alone, because a leading one is dropped; 20
  // gives two and ten; 23 gives two, ten and three.
  if (n < 10) return kDigits[static_cast<std::size_t>(n)];
  std::string word = n / 10 == 1 ? "" : kDigits[static_cast<std::size_t>(n / 10 % 10)];
  word += "十";
  if (n % 10 != 0) word += kDigits[static_cast<std::size_t>(n % 10)];
  return word;
}

}  // namespace

TrueArticle ArticleContent(int number) {
  // The seed is the number times a constant, wrapping in 32 bits, so each number starts its own
  // fixed stream of draws.
  Sequence sequence{static_cast<std::uint32_t>(number) * 2654435761u};
  TrueArticle article;
  // Subject is number mod 12 and event is (number / 12) mod 8, so number 13 takes subject 1 and
  // event 1; the suffix spells number mod 100.
  article.title = std::string(kSubjects[static_cast<std::size_t>(number) % kSubjects.size()]) +
                  kEvents[static_cast<std::size_t>(number / static_cast<int>(kSubjects.size())) % kEvents.size()] +
                  "（之" + NumberWord(number % 100) + "）";
  // Draws are used in this order (paragraph count, then per paragraph a sentence count and
  // sentences), so reordering these calls changes every body.
  const std::size_t paragraphs = 4 + sequence.Next() % 3;
  for (std::size_t p = 0; p < paragraphs; ++p) {
    std::string paragraph;
    const std::size_t sentences = 1 + sequence.Next() % 2;
    for (std::size_t s = 0; s < sentences; ++s) paragraph += kSentences[sequence.Next() % kSentences.size()];
    article.paragraphs.push_back(paragraph);
  }
  return article;
}

std::string MadeUpId(int number, std::size_t length, std::string_view alphabet, std::uint32_t salt) {
  // Same seed and step as Sequence; the salt moves the stream so one number can give different ids
  // under different salts.
  std::uint32_t state = static_cast<std::uint32_t>(number) * 2654435761u + salt;
  std::string id;
  for (std::size_t i = 0; i < length; ++i) {
    state = state * 1664525u + 1013904223u;
    id += alphabet[(state >> 8) % alphabet.size()];
  }
  return id;
}
