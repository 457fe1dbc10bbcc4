#include "chat_book.h"

#include <algorithm>
#include <set>

namespace {

const std::vector<std::string> ZH_TOPICS = {"科技", "新闻", "电影", "音乐", "读书", "旅行", "美食", "摄影",
                                            "编程", "投资", "游戏", "动漫", "体育", "设计", "历史", "数码",
                                            "健身", "英语", "法律", "医学", "宠物", "汽车", "园艺", "天文"};
const std::vector<std::string> ZH_CHANNEL = {"频道", "资讯", "速递", "日报", "精选", "分享"};
const std::vector<std::string> ZH_GROUP = {"交流群", "讨论组", "俱乐部", "之家", "互助群", "爱好者"};
const std::vector<std::string> EN_TOPICS = {"Tech",  "World",  "Crypto", "Movie", "Music", "Travel", "Photo",
                                            "Linux", "Rust",   "Design", "Books", "Retro", "Space",  "Chess",
                                            "Anime", "Garden", "Coffee", "Maker", "Jazz",  "Indie"};
const std::vector<std::string> EN_CHANNEL = {"Daily", "Digest", "News", "Weekly", "Feed", "Updates"};
const std::vector<std::string> EN_GROUP = {"Chat", "Hub", "Lounge", "Club", "Community", "Corner"};
const std::vector<std::string> ZH_NAMES = {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨磊", "赵敏", "黄婷",
                                           "周杰", "吴昊", "徐丽", "孙强", "马超", "朱琳", "胡军", "郭涛"};
const std::vector<std::string> EN_NAMES = {"Alice Chen", "Bob Smith",   "Carol Wu",  "David Lee",  "Emma Brown",
                                           "Frank Zhou", "Grace Liu",   "Henry Ma",  "Ivy Wang",   "Jack Taylor",
                                           "Kate Moore", "Leo Johnson", "Mia Davis", "Noah Clark", "Olivia Hall"};
const std::vector<std::string> BOT_NAMES = {"文件助手", "Search", "搜索",  "Translate", "天气",    "RSS",
                                            "Vote",     "签到",   "Music", "下载",      "Sticker", "Notes"};

std::string ascii_slug(const std::string& s) {
    std::string out;
    for (char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    return out;
}

} // namespace

std::int64_t Dice::range(std::int64_t lo, std::int64_t hi) {
    if (hi <= lo)
        return lo;
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<std::int64_t>(gen_() % span);
}

bool Dice::chance(double p) {
    return static_cast<double>(gen_() % 1000000) < p * 1000000.0;
}

const char* kind_text(ChatKind k) {
    switch (k) {
    case ChatKind::Channel:
        return "channel";
    case ChatKind::Group:
        return "group";
    case ChatKind::Forum:
        return "forum";
    case ChatKind::Contact:
        return "contact";
    case ChatKind::Bot:
        return "bot";
    }
    return "group";
}

std::optional<ChatKind> kind_from_text(const std::string& s) {
    for (ChatKind k : {ChatKind::Channel, ChatKind::Group, ChatKind::Forum, ChatKind::Contact, ChatKind::Bot})
        if (s == kind_text(k))
            return k;
    return std::nullopt;
}

ChatBook ChatBook::generate(std::uint64_t seed, int count) {
    Dice d(seed * 0x9E3779B97F4A7C15ULL + 7);
    ChatBook book;
    std::set<ChatId> ids;
    std::set<std::string> names;
    auto unique_id = [&](bool supergroup) {
        for (;;) {
            // Channels and supergroups: -100 followed by ten digits; users and bots: above 2^32.
            const ChatId id = supergroup ? -(1000000000000LL + d.range(1000000000LL, 2999999999LL))
                                         : d.range(5000000000LL, 7999999999LL);
            if (ids.insert(id).second)
                return id;
        }
    };
    for (int i = 0; i < count; ++i) {
        ChatInfo c;
        const auto roll = d.range(0, 99);
        c.kind = roll < 32   ? ChatKind::Channel
                 : roll < 62 ? ChatKind::Group
                 : roll < 72 ? ChatKind::Forum
                 : roll < 92 ? ChatKind::Contact
                             : ChatKind::Bot;
        const bool chinese = d.chance(0.6);
        switch (c.kind) {
        case ChatKind::Channel:
            c.title = chinese ? d.pick(ZH_TOPICS) + d.pick(ZH_CHANNEL) : d.pick(EN_TOPICS) + " " + d.pick(EN_CHANNEL);
            break;
        case ChatKind::Group:
            c.title = chinese ? d.pick(ZH_TOPICS) + d.pick(ZH_GROUP) : d.pick(EN_TOPICS) + " " + d.pick(EN_GROUP);
            break;
        case ChatKind::Forum:
            c.title = chinese ? d.pick(ZH_TOPICS) + "论坛" : d.pick(EN_TOPICS) + " Forum";
            break;
        case ChatKind::Contact:
            c.title = chinese ? d.pick(ZH_NAMES) : d.pick(EN_NAMES);
            break;
        case ChatKind::Bot:
            c.title = d.pick(BOT_NAMES) + (chinese ? "机器人" : " Bot");
            break;
        }
        // Repeated titles happen in real accounts too, but a number keeps demo lists readable.
        if (!names.insert(c.title).second)
            c.title += " " + std::to_string(d.range(2, 99));
        names.insert(c.title);
        const bool supergroup = c.kind == ChatKind::Channel || c.kind == ChatKind::Group || c.kind == ChatKind::Forum;
        c.id = unique_id(supergroup);
        if (c.kind == ChatKind::Bot || (supergroup && d.chance(0.5))) {
            std::string slug = ascii_slug(c.title);
            if (slug.size() < 4)
                slug = "chat" + std::to_string(static_cast<unsigned long long>(-c.id) % 100000);
            if (c.kind == ChatKind::Bot)
                slug += "_bot";
            c.username = slug + (c.kind == ChatKind::Bot ? "" : std::to_string(d.range(10, 999)));
        }
        book.chats_.push_back(std::move(c));
    }
    return book;
}

const ChatInfo* ChatBook::find(ChatId id) const {
    auto it = std::find_if(chats_.begin(), chats_.end(), [id](const ChatInfo& c) { return c.id == id; });
    return it == chats_.end() ? nullptr : &*it;
}

const ChatInfo* ChatBook::find_username(const std::string& username) const {
    auto it = std::find_if(chats_.begin(), chats_.end(), [&](const ChatInfo& c) {
        return !c.username.empty() && ascii_slug(c.username) == ascii_slug(username);
    });
    return it == chats_.end() ? nullptr : &*it;
}

const ChatInfo& ChatBook::add(const ChatInfo& c) {
    if (const ChatInfo* have = find(c.id))
        return *have;
    chats_.push_back(c);
    return chats_.back();
}

bool ChatBook::remove(ChatId id) {
    auto it = std::find_if(chats_.begin(), chats_.end(), [id](const ChatInfo& c) { return c.id == id; });
    if (it == chats_.end())
        return false;
    chats_.erase(it);
    return true;
}

std::vector<ChatInfo> ChatBook::of_kinds(std::initializer_list<ChatKind> kinds) const {
    std::vector<ChatInfo> out;
    for (const ChatInfo& c : chats_)
        if (std::find(kinds.begin(), kinds.end(), c.kind) != kinds.end())
            out.push_back(c);
    return out;
}

Json ChatBook::my_chats() const {
    Json out = Json::array();
    for (const ChatInfo& c : chats_)
        out.push_back(Json::array({c.id, c.title}));
    return out;
}

Json ChatBook::my_chats_full() const {
    Json out = Json::array();
    for (const ChatInfo& c : chats_)
        out.push_back(Json::array({c.id, c.title, c.kind == ChatKind::Channel}));
    return out;
}

Json ChatBook::to_json() const {
    Json out = Json::array();
    for (const ChatInfo& c : chats_)
        out.push_back({{"id", c.id}, {"title", c.title}, {"kind", kind_text(c.kind)}, {"username", c.username}});
    return out;
}

std::optional<ChatBook> ChatBook::from_json(const Json& j) {
    if (!j.is_array())
        return std::nullopt;
    ChatBook book;
    for (const Json& e : j) {
        const Json* id = sj::member(e, "id");
        const auto kind = kind_from_text(sj::get_text(e, "kind"));
        if (!id || !sj::as_int(*id) || !kind)
            return std::nullopt;
        book.chats_.push_back({*sj::as_int(*id), sj::get_text(e, "title"), *kind, sj::get_text(e, "username")});
    }
    return book;
}

Json bot_chats(const ChatBook& book, std::uint64_t seed) {
    Dice d(seed ^ 0xB07B07B07ULL);
    Json out = Json::array();
    for (const ChatInfo& c : book.chats()) {
        const bool take = (c.kind == ChatKind::Channel || c.kind == ChatKind::Group) ? d.chance(0.3)
                          : c.kind == ChatKind::Contact                              ? d.chance(0.15)
                                                                                     : false;
        if (take)
            out.push_back(Json::array({c.id, c.title}));
    }
    return out;
}
