#pragma once
// The message types a plan selects, the same for every service: the codes the service knows, in the order
// the check boxes show them and the documents list them.

#include <array>

struct MsgType {
    int code;
    const char* caption;
};

inline constexpr std::array<MsgType, 6> MSG_TYPES{
    {{1, "视频"}, {6, "动画"}, {2, "音频"}, {5, "文档"}, {3, "图片"}, {4, "文本"}}};
