#pragma once
// Button bot plans of every shape the editor meets: keys missing, of wrong types, odd values. (moc misreads raw
// literals, so it skips them.)

#include <utility>
#include <vector>

#ifndef Q_MOC_RUN

namespace bbt {

// Named plans, each given as JSON text.
inline std::vector<std::pair<const char*, const char*>> read_back_cases() {
    return {
        {"flags of wrong types", R"({"is_start":"yes","split_album":1})"},
        {"flags set", R"({"is_start":true,"split_album":true})"},
        {"flags null", R"({"is_start":null,"split_album":null})"},
        {"chats repeated, longer, a real id",
         R"({"from_cids":[[2,"b",false],[2,"again"],[4.0,"d"],[4,"e"],[-1009007199254740993,"x",{"k":1}]]})"},
        {"chat elements that are not pairs", R"({"to_cids":[7,"x",[1],null,{"cid":1},[3,"c"]]})"},
        {"chat ids not numbers", R"({"from_cids":[["5","a"],[null,"b"],[0,"z"]],"to_cids":[[1,2],[1,3]]})"},
        {"chat lists not lists", R"({"from_cids":{"1":"a"},"to_cids":"x"})"},
        {"buttons of every kind", R"({"buttons":[{"title":"t","url":"u","note":1},5,null,"x",[1],{},{"title":"😀"}]})"},
        {"buttons not a list", R"({"buttons":{"title":"t"}})"},
        {"buttons per row too many", R"({"row_button_count":9})"},
        {"buttons per row zero", R"({"row_button_count":0})"},
        {"buttons per row negative", R"({"row_button_count":-5})"},
        {"buttons per row a real", R"({"row_button_count":2.9})"},
        {"buttons per row a text", R"({"row_button_count":"3"})"},
        {"buttons per row null", R"({"row_button_count":null})"},
        {"keys in another order and extra keys",
         R"({"split_album":true,"to_cids":[[2,"b"]],"extra":[1],"row_button_count":4,"from_cids":[[1,"a"]],"is_start":true})"},
    };
}

} // namespace bbt

#endif // Q_MOC_RUN
