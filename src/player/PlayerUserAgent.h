#pragma once

#include <QString>

// The User-Agent texts the stream requests carry, built anew on every call from the
// signed-in user: `forPlayer()` for the movie and episode players (platform word "MAC"),
// `forStreams()` for the football and TV stream player (exactly the service client's).
// "Zentri Movie" alone when the value cannot be built.
namespace PlayerUserAgent {

QString forPlayer();
QString forStreams();

} // namespace PlayerUserAgent
