// The names of the window and of the controls that the rest of the program
// reads and changes: the window's caption, the boxes and check boxes that hold
// the settings, the log box, the "[测试]" labels and the collect button. The
// settings table says which control holds each setting; the run and the step
// tests name the controls they read and change. The window's other widgets
// (group boxes, plain labels, the copy button) are the window's own business.
#pragma once

enum class ControlId {
  主窗口,  // the window itself (its caption)
  编辑框_输出目录,
  按钮_采集,
  编辑框_翻页地址,
  编辑框_起始页号,
  编辑框_递增数值,
  编辑框_目标页号,
  标签_测试1,
  编辑框_区域左边,
  编辑框_区域右边,
  标签_测试2,
  编辑框_链接前缀,
  编辑框_链接后缀,
  编辑框_包含字符,
  编辑框_排除字符,
  标签_测试3,
  编辑框_标题左边,
  编辑框_标题右边,
  标签_测试4,
  编辑框_正文左边,
  编辑框_正文右边,
  标签_测试5,
  编辑框_欲替换文本,
  编辑框_待替换文本,
  选择框1,
  选择框2,
  选择框3,
  标签_测试6,
  编辑框_综合记录,
};

inline constexpr int kControlCount = static_cast<int>(ControlId::编辑框_综合记录) + 1;

// The test label of step n (1..6).
ControlId TestLabelOfStep(int step);
