/*
 * Describes every control of the main window apart from the window itself as constant rows. Each
 * row gives the control's kind and parent, a rectangle {x, y, width, height} in its parent's
 * coordinates, its text and optional font, colour, cursor, name, tip and initial state. Edit boxes
 * take their text from the settings (kFromSettings), and the log starts empty. The collect button
 * starts disabled. The step-one test label is red, while the other five test labels are gray and
 * set invisible. Each test label sits at {334, -5} in its group box, above the box's top edge. A
 * fixed tab order goes through the boxes and test label of each step in turn. ControlTable,
 * ControlRowOf and TabOrder give read-only access to this data.
 */
#include "ui/control_table.h"

#include <array>
#include <cstddef>

namespace {

using enum ControlKind;
using enum FontRule;
using Id = WidgetId;

// Rectangles marked "widened" are a few pixels wider than the layout they come
// from, because their captions need that much at a 12-pixel font; each grows
// only into free space, away from its neighbour.
// clang-format off
constexpr std::array<ControlRow, kWidgetCount - 1> kRows = {{
    // The client area.
    {.id = Id::分组框1, .kind = GroupBox, .parent = Id::主窗口, .rect = {10, 17, 384, 88}, .textUtf8 = "第①步：链接所在页面翻页设置"},
    {.id = Id::分组框4, .kind = GroupBox, .parent = Id::主窗口, .rect = {10, 110, 384, 85}, .textUtf8 = "第②步：Url所在区域（前后截取）"},
    {.id = Id::分组框2, .kind = GroupBox, .parent = Id::主窗口, .rect = {10, 202, 384, 129}, .textUtf8 = "第③步：区域中Url提取（批量取中）"},
    {.id = Id::分组框3, .kind = GroupBox, .parent = Id::主窗口, .rect = {406, 17, 384, 85}, .textUtf8 = "第④步：标题（前后截取）"},
    {.id = Id::分组框5, .kind = GroupBox, .parent = Id::主窗口, .rect = {406, 110, 384, 85}, .textUtf8 = "第⑤步：正文（前后截取）"},
    {.id = Id::分组框6, .kind = GroupBox, .parent = Id::主窗口, .rect = {406, 202, 384, 129}, .textUtf8 = "第⑥步：正文过滤规则"},
    {.id = Id::分组框7, .kind = GroupBox, .parent = Id::主窗口, .rect = {10, 341, 781, 267}, .textUtf8 = "综合记录显示"},
    {.id = Id::标签_提示, .kind = Label, .parent = Id::主窗口, .rect = {16, 616, 480, 24}, .textUtf8 = "使用方法：①~⑥步骤全部设置完毕后点击开始采集。（采集前必须先测试所有小步骤！）"},
    // Widened to the left (80 -> 84): the output folder box starts right after it.
    {.id = Id::标签17, .kind = Label, .parent = Id::主窗口, .rect = {522, 616, 84, 24}, .textUtf8 = "保存桌面目录："},
    {.id = Id::编辑框_输出目录, .kind = LineEdit, .parent = Id::主窗口, .rect = {606, 617, 84, 24}, .textUtf8 = kFromSettings, .name = "保存桌面目录", .tip = "桌面下保存文章的目录；/ 和 \\ 都分隔目录"},
    {.id = Id::按钮_采集, .kind = Button, .parent = Id::主窗口, .rect = {702, 616, 87, 26}, .textUtf8 = WordingUtf8(Wording::startCaption), .enabled = false, .tip = "按六步的规则采集全部文章（F5）"},

    // Group 1: the listing pages.
    {.id = Id::标签1, .kind = Label, .parent = Id::分组框1, .rect = {10, 20, 60, 24}, .textUtf8 = "翻页地址："},  // widened 56 -> 60
    {.id = Id::编辑框_翻页地址, .kind = LineEdit, .parent = Id::分组框1, .rect = {70, 22, 308, 24}, .textUtf8 = kFromSettings, .name = "第①步 翻页地址", .tip = "列表页的地址，页号处写 (*)"},
    {.id = Id::标签2, .kind = Label, .parent = Id::分组框1, .rect = {10, 52, 60, 24}, .textUtf8 = "起始页号："},  // widened 56 -> 60
    {.id = Id::编辑框_起始页号, .kind = IntegerEdit, .parent = Id::分组框1, .rect = {70, 53, 34, 24}, .textUtf8 = kFromSettings, .name = "第①步 起始页号", .tip = "第一个读取的列表页的页号"},
    // Widened to the left (56 -> 60): the page step box starts at 176.
    {.id = Id::标签4, .kind = Label, .parent = Id::分组框1, .rect = {116, 52, 60, 24}, .textUtf8 = "递增数值："},
    {.id = Id::编辑框_递增数值, .kind = IntegerEdit, .parent = Id::分组框1, .rect = {176, 53, 34, 24}, .textUtf8 = kFromSettings, .name = "第①步 递增数值", .tip = "相邻两个列表页的页号之差"},
    {.id = Id::标签3, .kind = Label, .parent = Id::分组框1, .rect = {223, 52, 60, 24}, .textUtf8 = "目标页号："},  // widened 56 -> 60
    {.id = Id::编辑框_目标页号, .kind = IntegerEdit, .parent = Id::分组框1, .rect = {284, 53, 34, 24}, .textUtf8 = kFromSettings, .name = "第①步 目标页号", .tip = "最后一个读取的列表页的页号"},
    {.id = Id::按钮_复制换页替换符, .kind = Button, .parent = Id::分组框1, .rect = {325, 53, 50, 23}, .textUtf8 = "复制(*)", .tip = "把页号替换符 (*) 复制到剪贴板"},
    {.id = Id::标签_测试1, .kind = TestLabel, .parent = Id::分组框1, .rect = {334, -5, 36, 24}, .textUtf8 = "[测试]", .colour = kIndicatorRed, .cursor = CursorShape::Hand, .name = "第①步测试", .tip = "运行第①步测试，结果显示在综合记录中（Enter、空格或 Ctrl+1）"},

    // Group 2: the link region.
    {.id = Id::标签5, .kind = Label, .parent = Id::分组框4, .rect = {9, 21, 119, 17}, .textUtf8 = "前面文本（1行1个）"},
    {.id = Id::标签6, .kind = Label, .parent = Id::分组框4, .rect = {194, 21, 146, 17}, .textUtf8 = "后面文本（1行1个）"},
    {.id = Id::编辑框_区域左边, .kind = MultiLineEdit, .parent = Id::分组框4, .rect = {8, 43, 180, 34}, .textUtf8 = kFromSettings, .font = Edit12Px, .name = "第②步 前面文本", .tip = "列表页中链接所在区域之前的文本，每行一个"},
    {.id = Id::编辑框_区域右边, .kind = MultiLineEdit, .parent = Id::分组框4, .rect = {192, 43, 180, 34}, .textUtf8 = kFromSettings, .font = Edit12Px, .name = "第②步 后面文本", .tip = "列表页中链接所在区域之后的文本，每行一个"},
    {.id = Id::标签_测试2, .kind = TestLabel, .parent = Id::分组框4, .rect = {334, -5, 36, 24}, .textUtf8 = "[测试]", .colour = kIndicatorGray, .visible = false, .cursor = CursorShape::Hand, .name = "第②步测试", .tip = "运行第②步测试，结果显示在综合记录中（Enter、空格或 Ctrl+2）"},

    // Group 3: the links.
    {.id = Id::标签7, .kind = Label, .parent = Id::分组框2, .rect = {9, 20, 119, 17}, .textUtf8 = "链接前缀"},
    {.id = Id::标签8, .kind = Label, .parent = Id::分组框2, .rect = {194, 20, 146, 17}, .textUtf8 = "链接后缀"},
    {.id = Id::编辑框_链接前缀, .kind = LineEdit, .parent = Id::分组框2, .rect = {8, 40, 180, 22}, .textUtf8 = kFromSettings, .font = Edit12Px, .name = "第③步 链接前缀", .tip = "区域中每个链接之前的文本"},
    {.id = Id::编辑框_链接后缀, .kind = LineEdit, .parent = Id::分组框2, .rect = {192, 40, 180, 22}, .textUtf8 = kFromSettings, .font = Edit12Px, .name = "第③步 链接后缀", .tip = "区域中每个链接之后的文本"},
    {.id = Id::标签9, .kind = Label, .parent = Id::分组框2, .rect = {9, 69, 119, 17}, .textUtf8 = "包含字符（1行1个）"},
    {.id = Id::标签10, .kind = Label, .parent = Id::分组框2, .rect = {193, 69, 119, 17}, .textUtf8 = "排除字符（1行1个）"},
    {.id = Id::编辑框_包含字符, .kind = MultiLineEdit, .parent = Id::分组框2, .rect = {8, 88, 180, 34}, .textUtf8 = kFromSettings, .font = Edit12Px, .name = "第③步 包含字符", .tip = "链接必须包含的文字，每行一个"},
    {.id = Id::编辑框_排除字符, .kind = MultiLineEdit, .parent = Id::分组框2, .rect = {192, 88, 180, 34}, .textUtf8 = kFromSettings, .font = Edit12Px, .name = "第③步 排除字符", .tip = "含有其中任一行文字的链接不采集，每行一个"},
    {.id = Id::标签_测试3, .kind = TestLabel, .parent = Id::分组框2, .rect = {334, -5, 36, 24}, .textUtf8 = "[测试]", .colour = kIndicatorGray, .visible = false, .cursor = CursorShape::Hand, .name = "第③步测试", .tip = "运行第③步测试，结果显示在综合记录中（Enter、空格或 Ctrl+3）"},

    // Group 4: the title.
    {.id = Id::标签11, .kind = Label, .parent = Id::分组框3, .rect = {9, 21, 119, 17}, .textUtf8 = "前面文本（1行1个）"},
    {.id = Id::标签12, .kind = Label, .parent = Id::分组框3, .rect = {194, 21, 146, 17}, .textUtf8 = "后面文本（1行1个）"},
    {.id = Id::编辑框_标题左边, .kind = MultiLineEdit, .parent = Id::分组框3, .rect = {8, 43, 180, 34}, .textUtf8 = kFromSettings, .font = Edit12Px, .name = "第④步 前面文本", .tip = "文章页中标题之前的文本，每行一个"},
    {.id = Id::编辑框_标题右边, .kind = MultiLineEdit, .parent = Id::分组框3, .rect = {192, 43, 180, 34}, .textUtf8 = kFromSettings, .font = Edit12Px, .name = "第④步 后面文本", .tip = "文章页中标题之后的文本，每行一个"},
    {.id = Id::标签_测试4, .kind = TestLabel, .parent = Id::分组框3, .rect = {334, -5, 36, 24}, .textUtf8 = "[测试]", .colour = kIndicatorGray, .visible = false, .cursor = CursorShape::Hand, .name = "第④步测试", .tip = "运行第④步测试，结果显示在综合记录中（Enter、空格或 Ctrl+4）"},

    // Group 5: the body.
    {.id = Id::标签13, .kind = Label, .parent = Id::分组框5, .rect = {9, 21, 119, 17}, .textUtf8 = "前面文本（1行1个）"},
    {.id = Id::标签14, .kind = Label, .parent = Id::分组框5, .rect = {194, 21, 146, 17}, .textUtf8 = "后面文本（1行1个）"},
    {.id = Id::编辑框_正文左边, .kind = MultiLineEdit, .parent = Id::分组框5, .rect = {8, 43, 180, 34}, .textUtf8 = kFromSettings, .font = Edit12Px, .name = "第⑤步 前面文本", .tip = "文章页中正文之前的文本，每行一个"},
    {.id = Id::编辑框_正文右边, .kind = MultiLineEdit, .parent = Id::分组框5, .rect = {192, 43, 180, 34}, .textUtf8 = kFromSettings, .font = Edit12Px, .name = "第⑤步 后面文本", .tip = "文章页中正文之后的文本，每行一个"},
    {.id = Id::标签_测试5, .kind = TestLabel, .parent = Id::分组框5, .rect = {334, -5, 36, 24}, .textUtf8 = "[测试]", .colour = kIndicatorGray, .visible = false, .cursor = CursorShape::Hand, .name = "第⑤步测试", .tip = "运行第⑤步测试，结果显示在综合记录中（Enter、空格或 Ctrl+5）"},

    // Group 6: the rules and filters.
    {.id = Id::标签15, .kind = Label, .parent = Id::分组框6, .rect = {9, 21, 119, 17}, .textUtf8 = "欲替换文本"},
    {.id = Id::标签16, .kind = Label, .parent = Id::分组框6, .rect = {194, 21, 146, 17}, .textUtf8 = "待替换文本"},
    {.id = Id::编辑框_欲替换文本, .kind = MultiLineEdit, .parent = Id::分组框6, .rect = {8, 43, 180, 56}, .textUtf8 = kFromSettings, .font = Edit12Px, .name = "第⑥步 欲替换文本", .tip = "正文中要替换的文本，每行一个，换成右边同一行的文本"},
    {.id = Id::编辑框_待替换文本, .kind = MultiLineEdit, .parent = Id::分组框6, .rect = {192, 43, 180, 56}, .textUtf8 = kFromSettings, .font = Edit12Px, .name = "第⑥步 待替换文本", .tip = "替换成的文本，每行一个，对应左边同一行"},
    // Widened 107 -> 116 and 116 -> 121, each up to its right neighbour.
    {.id = Id::选择框1, .kind = CheckBox, .parent = Id::分组框6, .rect = {7, 99, 116, 24}, .textUtf8 = "删除QQ、手机号", .tip = "从正文中删除 QQ 号、手机号等长串数字"},
    {.id = Id::选择框2, .kind = CheckBox, .parent = Id::分组框6, .rect = {129, 99, 121, 24}, .textUtf8 = "删除广告（内置）", .tip = "从正文中删除内置的广告用语"},
    {.id = Id::选择框3, .kind = CheckBox, .parent = Id::分组框6, .rect = {256, 99, 122, 24}, .textUtf8 = "删除网址（简易）", .tip = "从正文中删除网址片段"},
    {.id = Id::标签_测试6, .kind = TestLabel, .parent = Id::分组框6, .rect = {334, -5, 36, 24}, .textUtf8 = "[测试]", .colour = kIndicatorGray, .visible = false, .cursor = CursorShape::Hand, .name = "第⑥步测试", .tip = "运行第⑥步测试，结果显示在综合记录中（Enter、空格或 Ctrl+6）"},

    // The log.
    {.id = Id::编辑框_综合记录, .kind = LogBox, .parent = Id::分组框7, .rect = {7, 21, 766, 234}, .textUtf8 = "", .name = "综合记录", .tip = "测试结果和采集记录；可选中、复制，不能输入"},
}};
// clang-format on

// Row i holds the control numbered i + 1 (the window itself has no row), so a
// control's row is found by its number.
constexpr bool RowsFollowControlNumbers() {
  // Run at compile time. Each row must carry the number one above its index, so the first row is
  // control 1.
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (static_cast<std::size_t>(kRows[i].id) != i + 1) return false;
  }
  return true;
}
// A row that is moved, dropped or duplicated stops the build here. Too few initializers would
// leave trailing rows value-initialized with id 0, and those fail the check too, so ControlRowOf
// can index without searching.
static_assert(RowsFollowControlNumbers());

// Each step's boxes, then its test; the log, the output folder and the collect button last.
constexpr WidgetId kTabOrder[] = {
    Id::编辑框_翻页地址,   Id::编辑框_起始页号,   Id::编辑框_递增数值, Id::编辑框_目标页号, Id::按钮_复制换页替换符,
    Id::标签_测试1,        Id::编辑框_区域左边,   Id::编辑框_区域右边, Id::标签_测试2,      Id::编辑框_链接前缀,
    Id::编辑框_链接后缀,   Id::编辑框_包含字符,   Id::编辑框_排除字符, Id::标签_测试3,      Id::编辑框_标题左边,
    Id::编辑框_标题右边,   Id::标签_测试4,        Id::编辑框_正文左边, Id::编辑框_正文右边, Id::标签_测试5,
    Id::编辑框_欲替换文本, Id::编辑框_待替换文本, Id::选择框1,         Id::选择框2,         Id::选择框3,
    Id::标签_测试6,        Id::编辑框_综合记录,   Id::编辑框_输出目录, Id::按钮_采集,
};

}  // namespace

// A view of static storage, valid for the whole program.
std::span<const ControlRow> ControlTable() { return kRows; }

// Control 1 gives kRows[0], the first group box. An id of 0 wraps to the largest size_t after the
// subtraction, and at() then throws std::out_of_range, as it does for any number past the last
// row.
const ControlRow& ControlRowOf(WidgetId id) { return kRows.at(static_cast<std::size_t>(id) - 1); }

// The 29 entries exclude plain labels and group boxes. The order is fixed here and is not derived
// from the rectangles.
std::span<const WidgetId> TabOrder() { return kTabOrder; }
