// Every widget of the main window, in the order of the control table: the
// controls the rest of the program names (ControlId) and the group boxes, plain
// labels and the copy button that only the window knows.
#pragma once

#include "run/control_id.h"

enum class WidgetId {
  主窗口,  // the window itself
  分组框1,
  分组框4,
  分组框2,
  分组框3,
  分组框5,
  分组框6,
  分组框7,
  标签_提示,
  标签17,
  编辑框_输出目录,
  按钮_采集,
  标签1,
  编辑框_翻页地址,
  标签2,
  编辑框_起始页号,
  标签4,
  编辑框_递增数值,
  标签3,
  编辑框_目标页号,
  按钮_复制换页替换符,
  标签_测试1,
  标签5,
  标签6,
  编辑框_区域左边,
  编辑框_区域右边,
  标签_测试2,
  标签7,
  标签8,
  编辑框_链接前缀,
  编辑框_链接后缀,
  标签9,
  标签10,
  编辑框_包含字符,
  编辑框_排除字符,
  标签_测试3,
  标签11,
  标签12,
  编辑框_标题左边,
  编辑框_标题右边,
  标签_测试4,
  标签13,
  标签14,
  编辑框_正文左边,
  编辑框_正文右边,
  标签_测试5,
  标签15,
  标签16,
  编辑框_欲替换文本,
  编辑框_待替换文本,
  选择框1,
  选择框2,
  选择框3,
  标签_测试6,
  编辑框_综合记录,
};

inline constexpr int kWidgetCount = static_cast<int>(WidgetId::编辑框_综合记录) + 1;

// The widget of a control.
WidgetId WidgetOf(ControlId control);
