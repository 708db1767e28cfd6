#pragma once

// Registers the bundled type faces and makes the body face the application default.
namespace AppFonts {
void load();
}
