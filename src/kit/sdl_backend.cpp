// Placeholder until the SDL window lands.
#include "backend.h"

namespace kit {
namespace {
class Stub : public Backend {
public:
    bool open(const WindowSpec&, std::string& whyNot) override { whyNot = "no window yet"; return false; }
    void serve(const Page&, int) override {}
    bool queryKey(int) override { return false; }
};
}  // namespace
Backend& backend() { static Stub b; return b; }
}  // namespace kit
