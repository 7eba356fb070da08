/*
 * Registers two components with the engine's reflection under their full names: CaptureHotkeys
 * with its fields, and CaptureTool with none.
 */
#include "audio/recording/CaptureHotkeys.h"

#include <string>

#include "engine/reflection/Registration.h"

namespace {
// Options carrying one Header attribute with a boxed string. It goes on the first field of a
// group, so SecondKey follows FirstKey without its own.
engine::FieldOptions Header(const char* text) { return {.attributes = {{"Header", engine::Box(std::string(text))}}}; }
} // namespace

ENGINE_REGISTRATION {
    using skarvel::CaptureHotkeys;
    engine::Registration::Class<CaptureHotkeys>("skarvel.CaptureHotkeys")
        .Base<engine::MonoBehaviour>()
        .Field("FirstKey", &CaptureHotkeys::FirstKey, Header("Key Codes: Ctrl +"))
        .Field("SecondKey", &CaptureHotkeys::SecondKey)
        .Field("FirstOption", &CaptureHotkeys::FirstOption, Header("Behaviour"))
        .Field("SecondOption", &CaptureHotkeys::SecondOption)
        .Field("OptionValue", &CaptureHotkeys::OptionValue);
    engine::Registration::Class<skarvel::CaptureTool>("skarvel.CaptureTool").Base<engine::MonoBehaviour>();
}
