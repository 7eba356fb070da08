#pragma once
// The proximity sensor's and the layer filter's log texts.

namespace skarvel::SensingTexts {

/// A query with tag identities: the identities that are no group names, joined; the actor.
inline constexpr const char* TagQuery = "Proximity query for {0} on {1} is answered by the overlap sphere.";
/// Joins the identities of TagQuery.
inline constexpr const char* IdentitySeparator = ", ";
/// An ignored sensing layer that no layer has: the name.
inline constexpr const char* UnknownLayer = "The sensing layer {0} names no layer.";

} // namespace skarvel::SensingTexts
