#pragma once
// The texts of the tag tree, one constant per tag, fixed for the whole game
// (sounds, surfaces, groups and level content name them).

namespace skarvel {

// The constants are pointers, so == between two of them compares addresses, while
// ObjectTags::Matches compares the texts. Matching ignores case, so a new text must differ from
// the others by more than case. It must not hold a comma either, since HasTag would read it as a
// list.
struct Tags {
    static constexpr const char* Object = "Object";              // 1
    static constexpr const char* Actor = "Actor";                // 1.1
    static constexpr const char* Player = "Player";              // 1.1.1
    static constexpr const char* Creature = "Creature";          // 1.1.2
    static constexpr const char* Walker = "Walker";
    static constexpr const char* Flyer = "Flyer";
    static constexpr const char* Swimmer = "Swimmer";
    static constexpr const char* Crawler = "Crawler";
    static constexpr const char* Item = "Item";                  // 1.2
    static constexpr const char* Pickup = "Pickup";              // 1.2.1
    static constexpr const char* Key = "Key";                    // 1.2.1.1
    static constexpr const char* Tool = "Tool";                  // 1.2.2
    static constexpr const char* Lever = "Lever";
    static constexpr const char* Rope = "Rope";
    static constexpr const char* Hook = "Hook";
    static constexpr const char* Prop = "Prop";                  // 1.3
    static constexpr const char* Decor = "Decor";                // 1.3.1
    static constexpr const char* Plant = "Plant";
    static constexpr const char* Debris = "Debris";
    static constexpr const char* Physical = "Physical";          // 1.3.2
    static constexpr const char* Movable = "Movable";            // 1.3.2.1
    // Rock has two places, under Movable and under Heavy. Implications are kept per tag and not
    // per place, so a rock counts as both, and as Physical, Prop and Object too.
    static constexpr const char* Rock = "Rock";                  // 1.3.2.1.1, also 1.3.2.4.1
    static constexpr const char* Crate = "Crate";
    static constexpr const char* Barrel = "Barrel";
    static constexpr const char* Log = "Log";
    static constexpr const char* Ball = "Ball";                  // 1.3.2.1.5
    static constexpr const char* Plank = "Plank";                // 1.3.2.1.6
    static constexpr const char* Cart = "Cart";                  // 1.3.2.1.7
    static constexpr const char* Boulder = "Boulder";            // 1.3.2.1.8
    static constexpr const char* Chain = "Chain";                // 1.3.2.1.9
    static constexpr const char* Hazard = "Hazard";              // 1.3.2.2
    static constexpr const char* Spike = "Spike";
    static constexpr const char* Saw = "Saw";
    static constexpr const char* Crusher = "Crusher";            // 1.3.2.2.3
    static constexpr const char* Blade = "Blade";
    static constexpr const char* Trap = "Trap";
    static constexpr const char* Mine = "Mine";
    static constexpr const char* Acid = "Acid";
    static constexpr const char* Fixed = "Fixed";                // 1.3.2.3
    static constexpr const char* Wall = "Wall";
    static constexpr const char* Floor = "Floor";                // 1.3.2.3.2
    static constexpr const char* Ceiling = "Ceiling";
    static constexpr const char* Ledge = "Ledge";                // 1.3.2.3.4
    static constexpr const char* Platform = "Platform";          // 1.3.2.3.5
    static constexpr const char* Pillar = "Pillar";
    static constexpr const char* Bridge = "Bridge";              // 1.3.2.3.7
    static constexpr const char* Gate = "Gate";                  // 1.3.2.3.8
    static constexpr const char* Door = "Door";
    static constexpr const char* Ramp = "Ramp";                  // 1.3.2.3.10
    static constexpr const char* Step = "Step";                  // 1.3.2.3.11
    // Heavy is a sibling of Movable and not a kind of it, so Anvil implies Heavy and Physical but
    // not Movable.
    static constexpr const char* Heavy = "Heavy";                // 1.3.2.4
    static constexpr const char* Anvil = "Anvil";                // 1.3.2.4.2
    static constexpr const char* Breakable = "Breakable";        // 1.3.2.5
    static constexpr const char* Glass = "Glass";
    static constexpr const char* Pot = "Pot";
    static constexpr const char* Zone = "Zone";                  // 1.3.3
    static constexpr const char* Water = "Water";
    static constexpr const char* Wind = "Wind";
    static constexpr const char* Fire = "Fire";
    static constexpr const char* Dark = "Dark";
    static constexpr const char* Effect = "Effect";              // 1.4
    static constexpr const char* Sound = "Sound";
    static constexpr const char* Light = "Light";
    // The second root. Nothing below it implies Object, so a surface tag alone does not satisfy a
    // test for Object.
    static constexpr const char* Material = "Material";          // 2
    static constexpr const char* Liquid = "Liquid";              // 2.1
    static constexpr const char* Solid = "Solid";                // 2.2
    static constexpr const char* Ice = "Ice";                    // 2.2.1
    // The surface kinds: each ends with their ancestor's six-character text, which names cut as a suffix.
    static constexpr const char* Ground = "Ground";              // 2.3
    static constexpr const char* MudGround = "MudGround";        // 2.3.1
    // Cutting the last six of its eleven characters leaves Stone. ObjectTags::DefaultTag points
    // here, so an object without tags also counts as Ground and Material.
    static constexpr const char* StoneGround = "StoneGround";    // 2.3.2, the tag of untagged objects
    static constexpr const char* WoodGround = "WoodGround";      // 2.3.3
    static constexpr const char* MetalGround = "MetalGround";    // 2.3.4
    static constexpr const char* GrassGround = "GrassGround";    // 2.3.5

    // Two group tags outside the tree.
    static constexpr const char* Watched = "Watched";            // G1
    // Having no place in the tree, the group tags imply nothing and are implied by nothing.
    static constexpr const char* Followed = "Followed";          // G2
};

} // namespace skarvel
