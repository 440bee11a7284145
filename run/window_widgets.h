// The one list of the main window's widgets, in the order of the control
// table (parents before their children). CONTROL names a control that the
// rest of the program reads or changes (ControlId, run/control_id.h); WIDGET
// names one only the window knows (group boxes, plain labels, the copy
// button). WidgetId (ui/widget_id.h) numbers every entry, ControlId the
// CONTROL entries, and the widget of each control follows from the names, so
// a control is added here once and needs no other list of names.
#pragma once

// clang-format off
#define GLEANER_WINDOW_WIDGETS(CONTROL, WIDGET) \
  CONTROL(主窗口) /* the window itself (its caption) */ \
  WIDGET(分组框1) \
  WIDGET(分组框4) \
  WIDGET(分组框2) \
  WIDGET(分组框3) \
  WIDGET(分组框5) \
  WIDGET(分组框6) \
  WIDGET(分组框7) \
  WIDGET(标签_提示) \
  WIDGET(标签17) \
  CONTROL(编辑框_输出目录) \
  CONTROL(按钮_采集) \
  WIDGET(标签1) \
  CONTROL(编辑框_翻页地址) \
  WIDGET(标签2) \
  CONTROL(编辑框_起始页号) \
  WIDGET(标签4) \
  CONTROL(编辑框_递增数值) \
  WIDGET(标签3) \
  CONTROL(编辑框_目标页号) \
  WIDGET(按钮_复制换页替换符) \
  CONTROL(标签_测试1) \
  WIDGET(标签5) \
  WIDGET(标签6) \
  CONTROL(编辑框_区域左边) \
  CONTROL(编辑框_区域右边) \
  CONTROL(标签_测试2) \
  WIDGET(标签7) \
  WIDGET(标签8) \
  CONTROL(编辑框_链接前缀) \
  CONTROL(编辑框_链接后缀) \
  WIDGET(标签9) \
  WIDGET(标签10) \
  CONTROL(编辑框_包含字符) \
  CONTROL(编辑框_排除字符) \
  CONTROL(标签_测试3) \
  WIDGET(标签11) \
  WIDGET(标签12) \
  CONTROL(编辑框_标题左边) \
  CONTROL(编辑框_标题右边) \
  CONTROL(标签_测试4) \
  WIDGET(标签13) \
  WIDGET(标签14) \
  CONTROL(编辑框_正文左边) \
  CONTROL(编辑框_正文右边) \
  CONTROL(标签_测试5) \
  WIDGET(标签15) \
  WIDGET(标签16) \
  CONTROL(编辑框_欲替换文本) \
  CONTROL(编辑框_待替换文本) \
  CONTROL(选择框1) \
  CONTROL(选择框2) \
  CONTROL(选择框3) \
  CONTROL(标签_测试6) \
  CONTROL(编辑框_综合记录)
// clang-format on

// Helpers for expanding the list: an entry as an enumerator, as nothing, or as
// one more to count.
#define GLEANER_WIDGET_ENUMERATOR(name) name,
#define GLEANER_WIDGET_SKIPPED(name)
#define GLEANER_WIDGET_COUNTED(name) +1
