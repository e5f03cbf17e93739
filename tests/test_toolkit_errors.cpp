// The toolkit layer's error types.
#include <cstring>
#include <functional>
#include <string>

#include "plov2p/error.h"
#include "support.h"
#include "objects/mdl.h"
#include "zorvtk/errors.h"
#include "zorvtk/layer.h"

namespace {

TEST(ToolkitErrors, SubclassesAreCaughtAsErrorWithCodeZeroAndNoText) {
    const std::function<void()> throwers[] = {
        [] { throw zorvtk::no_chain(); },
        [] { throw zorvtk::csys_not_found(); },
    };
    for (const auto& thrower : throwers) EXPECT_THROW_CODE_TEXT(thrower(), zorvtk::Error, 0, "");
    EXPECT_EQ(zorvtk::Error().code, 0);
    EXPECT_STREQ(zorvtk::Error().text, "");
}

// Each constructor keeps the code and at most 1023 characters of the text.
template <typename E>
void CheckTexts(const char* type) {
    struct Case {
        std::size_t length;  // of the text given; npos: a null text
        std::size_t kept;
    };
    const Case cases[] = {{std::string::npos, 0}, {0, 0}, {1, 1}, {1022, 1022},
                          {1023, 1023},           {1024, 1023}, {2000, 1023}};
    for (const Case& c : cases) {
        std::string given;
        if (c.length != std::string::npos)
            for (std::size_t i = 0; i < c.length; ++i) given += char('a' + i % 26);
        const char* text = c.length == std::string::npos ? nullptr : given.c_str();
        const E forms[] = {E(text, -45), E(-45, text)};
        for (const E& e : forms) {
            EXPECT_EQ(e.code, -45) << type;
            EXPECT_EQ(std::strlen(e.text), c.kept) << type << " given " << c.length;
            EXPECT_EQ(std::string(e.text), given.substr(0, c.kept)) << type;
        }
    }
}

TEST(ToolkitErrors, TextsAreCutTo1023Characters) {
    CheckTexts<zorvtk::Error>("zorvtk::Error");
    CheckTexts<Zorv::Error>("Zorv::Error");
}

// Errors thrown by the library's own code: a handler of one type never
// catches the other.
TEST(ToolkitErrors, AHandlerForOneErrorTypeNeverCatchesTheOther) {
    kitsim::Reset();
    int reached = 0;
    try {
        try {
            Zorv::Mdl().Save();   // no model: the object layer's error
        } catch (const zorvtk::Error&) {
            ADD_FAILURE() << "zorvtk::Error caught Zorv::Error";
        }
    } catch (const Zorv::Error& e) {
        reached += e.code == PRO_TK_EMPTY && std::string(e.text) == "Zorv::Mdl::Save";
    }
    try {
        try {
            zorvtk::MdlLayerList(nullptr, nullptr);   // the toolkit layer's error
        } catch (const Zorv::Error&) {
            ADD_FAILURE() << "Zorv::Error caught zorvtk::Error";
        }
    } catch (const zorvtk::Error& e) {
        reached += e.code == -1 && std::string(e.text) == "null pattern";
    }
    EXPECT_EQ(reached, 2);
}

}  // namespace
