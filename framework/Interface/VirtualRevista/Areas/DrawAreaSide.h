#pragma once

namespace OskUtils::Interface::VirtualRevista {

// Which page of the double page (centred on x = 0) a drawn area is on.
enum class DrawAreaSide { Left = 0, Right = 1 };

}  // namespace OskUtils::Interface::VirtualRevista
