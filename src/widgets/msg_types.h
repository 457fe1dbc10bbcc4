#pragma once
// The message types a plan selects, the same for every service: the codes the service knows, in the order
// the check boxes show them and the documents list them.

#include <QtGlobal>
#include <array>

struct MsgType {
    int code;
    const char* caption; // source text, shown translated in the "msg_types" context
};

inline constexpr std::array<MsgType, 6> MSG_TYPES{{{1, QT_TRANSLATE_NOOP("msg_types", "视频")},
                                                   {6, QT_TRANSLATE_NOOP("msg_types", "动画")},
                                                   {2, QT_TRANSLATE_NOOP("msg_types", "音频")},
                                                   {5, QT_TRANSLATE_NOOP("msg_types", "文档")},
                                                   {3, QT_TRANSLATE_NOOP("msg_types", "图片")},
                                                   {4, QT_TRANSLATE_NOOP("msg_types", "文本")}}};
