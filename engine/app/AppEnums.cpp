// Names of the application and screen enumerations, for text forms and settings files.

#include "engine/app/RuntimePlatform.h"
#include "engine/app/ScreenOrientation.h"
#include "engine/app/SystemLanguage.h"
#include "engine/lang/EnumInfo.h"

namespace engine {

namespace {

// Calling the lambda as the initializer of a namespace-scope constant makes the three
// registrations run during static initialization, without a call from anywhere else. The
// constant's value is not read, hence maybe_unused. Initialization order between source files is
// not fixed, so a static initializer in another file may look for these names before they are
// registered.
[[maybe_unused]] const bool registered = [] {
    using P = RuntimePlatform;
    // Covers each enumerator of RuntimePlatform. The numeric values have gaps, such as the one
    // from 2 to 7, so each pair takes its value from the enum and not from its place in the list.
    // A new platform needs its own pair here.
    RegisterEnum<P>({{"OSXEditor", P::OSXEditor}, {"OSXPlayer", P::OSXPlayer}, {"WindowsPlayer", P::WindowsPlayer},
                     {"WindowsEditor", P::WindowsEditor}, {"IPhonePlayer", P::IPhonePlayer}, {"Android", P::Android},
                     {"LinuxPlayer", P::LinuxPlayer}, {"LinuxEditor", P::LinuxEditor},
                     {"WebGLPlayer", P::WebGLPlayer}, {"PSP2", P::PSP2}, {"PS4", P::PS4}, {"XboxOne", P::XboxOne},
                     {"tvOS", P::tvOS}},
                    false);
    using O = ScreenOrientation;
    // Seven names for six values: Landscape is a second name for LandscapeLeft, so both stand for
    // 3. The enum has no Landscape enumerator.
    RegisterEnum<O>({{"Unknown", O::Unknown}, {"Portrait", O::Portrait}, {"PortraitUpsideDown", O::PortraitUpsideDown},
                     {"LandscapeLeft", O::LandscapeLeft}, {"Landscape", O::LandscapeLeft},
                     {"LandscapeRight", O::LandscapeRight}, {"AutoRotation", O::AutoRotation}},
                    false);
    using L = SystemLanguage;
    // Each string is written out beside its enumerator, so renaming an enumerator leaves its text
    // unchanged.
    RegisterEnum<L>({{"Afrikaans", L::Afrikaans}, {"Arabic", L::Arabic}, {"Basque", L::Basque},
                     {"Belarusian", L::Belarusian}, {"Bulgarian", L::Bulgarian}, {"Catalan", L::Catalan},
                     {"Chinese", L::Chinese}, {"Czech", L::Czech}, {"Danish", L::Danish}, {"Dutch", L::Dutch},
                     {"English", L::English}, {"Estonian", L::Estonian}, {"Faroese", L::Faroese},
                     {"Finnish", L::Finnish}, {"French", L::French}, {"German", L::German}, {"Greek", L::Greek},
                     {"Hebrew", L::Hebrew}, {"Hungarian", L::Hungarian}, {"Icelandic", L::Icelandic},
                     {"Indonesian", L::Indonesian}, {"Italian", L::Italian}, {"Japanese", L::Japanese},
                     {"Korean", L::Korean}, {"Latvian", L::Latvian}, {"Lithuanian", L::Lithuanian},
                     {"Norwegian", L::Norwegian}, {"Polish", L::Polish}, {"Portuguese", L::Portuguese},
                     {"Romanian", L::Romanian}, {"Russian", L::Russian}, {"SerboCroatian", L::SerboCroatian},
                     {"Slovak", L::Slovak}, {"Slovenian", L::Slovenian}, {"Spanish", L::Spanish},
                     {"Swedish", L::Swedish}, {"Thai", L::Thai}, {"Turkish", L::Turkish},
                     {"Ukrainian", L::Ukrainian}, {"Vietnamese", L::Vietnamese},
                     {"ChineseSimplified", L::ChineseSimplified}, {"ChineseTraditional", L::ChineseTraditional},
                     {"Unknown", L::Unknown}},
                    false);
    return true;
}();

} // namespace

} // namespace engine
