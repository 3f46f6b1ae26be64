#pragma once
// The application's own requests from the game: quitting. The front end asks after every frame
// and ends the run; a test resets the request.
namespace eng {

class Application {
public:
    static void quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void reset() { quitRequested_ = false; }

private:
    static inline bool quitRequested_ = false;
};

}  // namespace eng
