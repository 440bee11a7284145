#include "ui/widget_id.h"

#include <array>
#include <cstddef>

WidgetId WidgetOf(ControlId control) {
  static constexpr std::array<WidgetId, kControlCount> kWidgets = {
      WidgetId::主窗口,          WidgetId::编辑框_输出目录, WidgetId::按钮_采集,         WidgetId::编辑框_翻页地址,
      WidgetId::编辑框_起始页号, WidgetId::编辑框_递增数值, WidgetId::编辑框_目标页号,   WidgetId::标签_测试1,
      WidgetId::编辑框_区域左边, WidgetId::编辑框_区域右边, WidgetId::标签_测试2,        WidgetId::编辑框_链接前缀,
      WidgetId::编辑框_链接后缀, WidgetId::编辑框_包含字符, WidgetId::编辑框_排除字符,   WidgetId::标签_测试3,
      WidgetId::编辑框_标题左边, WidgetId::编辑框_标题右边, WidgetId::标签_测试4,        WidgetId::编辑框_正文左边,
      WidgetId::编辑框_正文右边, WidgetId::标签_测试5,      WidgetId::编辑框_欲替换文本, WidgetId::编辑框_待替换文本,
      WidgetId::选择框1,         WidgetId::选择框2,         WidgetId::选择框3,           WidgetId::标签_测试6,
      WidgetId::编辑框_综合记录,
  };
  return kWidgets[static_cast<std::size_t>(control)];
}
