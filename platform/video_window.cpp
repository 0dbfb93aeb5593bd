// The video window: an AVI movie played on the layer's clock, its frames
// drawn through GDI and its sound mixed as one source.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/avi.h"
#include "platform/clock.h"
#include "platform/pcm_resample.h"
#include "platform/vfw.h"
#include "platform/win_gdi.h"

namespace platform {
namespace {

// Plays one movie per window as a small state machine driven by messages. The window procedure
// keeps a heap-allocated VideoWindow in the window's extra bytes; opening a file fills it, and
// playing notes the start time and sets a timer. Each tick compares elapsed clock time with the
// frame times, decodes and draws the newest due frame, and stops once picture and sound are both
// finished. The sound runs separately on the mixer, so its controls take the audio lock.
constexpr UINT_PTR kFrameTimer = 1;
// Only a polling interval, which SetTimer raises to USER_TIMER_MINIMUM when it is shorter. Frames
// are picked by elapsed time, so a late tick skips frames instead of slowing the movie.
constexpr UINT kTimerMs = 5;

// The movie's sound on the mixer, played once from the start.
class MovieSound final : public AudioSource {
 public:
  // The samples are passed as a pointer into the AviFile's audio, counted in whole sample frames:
  // 400 bytes of 16-bit stereo (block align 4) give 100.
  explicit MovieSound(const AviFile& avi)
      : frames_{avi.Audio().data(), avi.Audio().size() / avi.AudioFormat().nBlockAlign, avi.AudioFormat()},
        step_(Pcm_ResampleStep(avi.AudioFormat().nSamplesPerSec)) {}

  void Start(float gain) {
    AudioLock lock;
    gain_ = gain;
    pos_ = 0;
    playing_ = frames_.count > 0;
  }
  void Stop() {
    AudioLock lock;
    playing_ = false;
  }
  void SetGain(float gain) {
    AudioLock lock;
    gain_ = gain;
  }
  bool Playing() const {
    AudioLock lock;
    return playing_;
  }

  // Takes no AudioLock itself, unlike the control methods. Clearing playing_ at the end of the
  // samples is how Advance learns that the sound has drained.
  void Mix(float* mix, int frames) override {
    if (!playing_) return;
    if (Pcm_MixResampled(frames_, &pos_, step_, false, gain_, gain_, mix, frames, nullptr)) playing_ = false;
  }
  bool Active() const override { return playing_; }
  // Positions are fixed point with 32 fraction bits. The division rounds up to whole output
  // frames: 100 source frames left at a step of 1.5 give 67. -1 means nothing is playing.
  std::int64_t FramesUntilEvent() const override {
    if (!playing_) return -1;
    const std::uint64_t total = frames_.count << 32;
    const std::uint64_t left = total > pos_ ? total - pos_ : 0;
    return static_cast<std::int64_t>((left + step_ - 1) / std::max<std::uint64_t>(1, step_));
  }

 private:
  PcmFrames frames_;
  std::uint64_t step_;
  std::uint64_t pos_ = 0;
  float gain_ = 1.0f;
  bool playing_ = false;
};

struct VideoWindow {
  DWORD style = 0;
  std::unique_ptr<AviFile> avi;
  std::unique_ptr<MovieSound> sound;
  std::vector<std::uint8_t> info;  // BITMAPINFO with the movie's colour table
  int zoom = 100;
  int volume = 1000;
  UINT mode = MCI_MODE_NOT_READY;
  std::uint64_t start_ms = 0;
  int shown = -1;  // the frame on screen, -1 none

  ~VideoWindow() { CloseMovie(); }

  // The order matters: the source leaves the mixer before it is destroyed, and the sound goes
  // before the AviFile whose samples it was given.
  void CloseMovie() {
    if (sound) {
      sound->Stop();
      Audio_RemoveSource(sound.get());
      sound.reset();
    }
    avi.reset();
    shown = -1;
    mode = MCI_MODE_NOT_READY;
  }
  float Gain() const { return static_cast<float>(std::clamp(volume, 0, 1000)) / 1000.0f; }
};

// Null before WM_NCCREATE has stored the state and after WM_NCDESTROY has cleared it, hence the
// null checks in the window procedure.
VideoWindow* StateOf(HWND hwnd) { return reinterpret_cast<VideoWindow*>(GetWindowLongPtrA(hwnd, 0)); }

// Posts rather than sends, so the parent's handler cannot run in the middle of a state change
// here. Callers test the style bit first.
void Notify(HWND hwnd, const VideoWindow& v, UINT message, LPARAM lparam) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  PostMessageA(parent, message, reinterpret_cast<WPARAM>(hwnd), lparam);
  (void)v;
}

void SetMode(HWND hwnd, VideoWindow& v, UINT mode) {
  v.mode = mode;
  if (v.style & MCIWNDF_NOTIFYMODE) Notify(hwnd, v, MCIWNDM_NOTIFYMODE, static_cast<LPARAM>(mode));
}

// The movie's size at the zoom.
SIZE MovieSize(const VideoWindow& v) {
  if (!v.avi) return SIZE{0, 0};
  // Whole-number division drops fractions: 320x240 at zoom 150 is 480x360, at zoom 1 it is 3x2.
  return SIZE{v.avi->Video().width * v.zoom / 100, v.avi->Video().height * v.zoom / 100};
}

void FitWindow(HWND hwnd, VideoWindow& v) {
  if (!v.avi) return;
  if (!(v.style & MCIWNDF_NOAUTOSIZEWINDOW)) {
    const SIZE s = MovieSize(v);
    SetWindowPos(hwnd, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (v.style & MCIWNDF_NOTIFYSIZE) Notify(hwnd, v, MCIWNDM_NOTIFYSIZE, 0);
}

void Draw(HWND hwnd, HDC dc, const VideoWindow& v) {
  RECT area;
  GetClientRect(hwnd, &area);
  if (!v.avi || v.shown < 0) {
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return;
  }
  const AviVideoFormat& f = v.avi->Video();
  const SIZE s = MovieSize(v);
  StretchDIBits(dc, 0, 0, s.cx, s.cy, 0, 0, f.width, f.height, v.avi->Pixels(),
                reinterpret_cast<const BITMAPINFO*>(v.info.data()), DIB_RGB_COLORS, SRCCOPY);
}

void DrawNow(HWND hwnd, const VideoWindow& v) {
  if (!IsWindowVisible(hwnd)) return;
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  Draw(hwnd, dc, v);
  ReleaseDC(hwnd, dc);
}

// Posts a mode notice only when leaving play, so stopping an idle window is silent. The last frame
// stays on screen because shown is kept.
void Stop(HWND hwnd, VideoWindow& v) {
  KillTimer(hwnd, kFrameTimer);
  if (v.sound) v.sound->Stop();
  if (v.mode == MCI_MODE_PLAY) SetMode(hwnd, v, MCI_MODE_STOP);
}

// The previous movie is dropped before the new file is tried, so a failed open leaves the window
// without one.
LRESULT Open(HWND hwnd, VideoWindow& v, const char* path) {
  Stop(hwnd, v);
  v.CloseMovie();
  AviError error = AviError::Ok;
  v.avi = AviFile::Open(path, &error);
  if (!v.avi) {
    const LRESULT code = error == AviError::CannotOpen ? MCIERR_FILE_NOT_FOUND : MCIERR_INVALID_FILE;
    if (v.style & MCIWNDF_NOTIFYERROR) Notify(hwnd, v, MCIWNDM_NOTIFYERROR, code);
    return code;
  }
  const AviVideoFormat& f = v.avi->Video();
  // BITMAPINFO declares a single colour entry, so a byte buffer makes room for the header and all
  // 256.
  v.info.assign(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  auto* bmi = reinterpret_cast<BITMAPINFO*>(v.info.data());
  bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi->bmiHeader.biWidth = f.width;
  bmi->bmiHeader.biHeight = f.height;
  bmi->bmiHeader.biPlanes = 1;
  bmi->bmiHeader.biBitCount = 8;
  bmi->bmiHeader.biCompression = BI_RGB;
  bmi->bmiHeader.biClrUsed = 256;
  std::copy(f.palette.begin(), f.palette.end(), bmi->bmiColors);
  if (v.avi->HasAudio()) {
    v.sound = std::make_unique<MovieSound>(*v.avi);
    Audio_AddSource(v.sound.get());
  }
  FitWindow(hwnd, v);
  if (v.style & MCIWNDF_NOTIFYMEDIA) Notify(hwnd, v, MCIWNDM_NOTIFYMEDIA, 0);
  SetMode(hwnd, v, MCI_MODE_OPEN);
  // The parent is told of the open, but the stored mode is already stop.
  v.mode = MCI_MODE_STOP;
  InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

// Shows the latest frame that is due; stops at the end or on a damaged
// frame.
void Advance(HWND hwnd, VideoWindow& v) {
  if (v.mode != MCI_MODE_PLAY || !v.avi) return;
  const std::uint64_t elapsed_us = (Clock_NowMs() - v.start_ms) * 1000;
  // With frames due at 0, 40 and 80 ms and 90 ms elapsed, due moves from 0 straight to 2, and only
  // frame 2 is requested and drawn.
  int due = v.shown;
  while (due + 1 < v.avi->FrameCount() && v.avi->FrameTimeUs(due + 1) <= elapsed_us) ++due;
  if (due != v.shown) {
    if (v.avi->DecodeFrame(due) != AviError::Ok) {
      Stop(hwnd, v);
      return;
    }
    v.shown = due;
    DrawNow(hwnd, v);
  }
  // The last frame also gets its full display time, and sound that outlasts the picture keeps the
  // mode at play.
  const bool last_shown = v.shown == v.avi->FrameCount() - 1 && elapsed_us >= v.avi->LengthUs();
  if (last_shown && !(v.sound && v.sound->Playing())) Stop(hwnd, v);
}

// Always restarts from the first frame; there is no resume. A movie already playing reports stop,
// then play.
LRESULT Play(HWND hwnd, VideoWindow& v) {
  if (!v.avi) return MCIERR_UNSUPPORTED_FUNCTION;
  Stop(hwnd, v);
  v.start_ms = Clock_NowMs();
  v.shown = -1;
  SetMode(hwnd, v, MCI_MODE_PLAY);
  if (v.sound) v.sound->Start(v.Gain());
  SetTimer(hwnd, kFrameTimer, kTimerMs, nullptr);
  // Shows the first due frame at once instead of waiting for a tick.
  Advance(hwnd, v);
  return 0;
}

LRESULT CALLBACK VideoWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  VideoWindow* v = StateOf(hwnd);
  switch (message) {
    case WM_NCCREATE: {
      auto* created = reinterpret_cast<CREATESTRUCTA*>(lparam);
      auto* state = new VideoWindow;
      state->style = created->style & 0xFFFF;
      SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
      return TRUE;
    }
    case WM_NCDESTROY:
      if (v) {
        KillTimer(hwnd, kFrameTimer);
        // The slot is cleared before the delete so StateOf cannot return a freed pointer.
        SetWindowLongPtrA(hwnd, 0, 0);
        delete v;
      }
      return 0;
    case WM_TIMER:
      if (v && wparam == kFrameTimer) Advance(hwnd, *v);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (v) Draw(hwnd, dc, *v);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case MCIWNDM_OPEN:
      return v ? Open(hwnd, *v, reinterpret_cast<const char*>(lparam)) : MCIERR_INTERNAL;
    case MCIWNDM_SETZOOM:
      if (!v) return 0;
      v->zoom = std::clamp(static_cast<int>(lparam), 1, 1000);
      FitWindow(hwnd, *v);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case MCIWNDM_GETZOOM:
      return v ? v->zoom : 0;
    case MCIWNDM_SETVOLUME:
      if (!v) return 0;
      v->volume = std::clamp(static_cast<int>(lparam), 0, 1000);
      if (v->sound) v->sound->SetGain(v->Gain());
      return 0;
    case MCIWNDM_GETVOLUME:
      return v ? v->volume : 0;
    case MCI_PLAY:
      return v ? Play(hwnd, *v) : MCIERR_INTERNAL;
    case MCI_STOP:
      if (v) Stop(hwnd, *v);
      return 0;
    case MCI_CLOSE:
      // Unloads the movie but keeps the window, ready for another open; no mode notice is posted.
      if (v) {
        KillTimer(hwnd, kFrameTimer);
        v->CloseMovie();
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wparam, lparam);
  }
}

bool RegisterVideoClass() {
  WNDCLASSA existing{};
  if (GetClassInfoA(nullptr, MCIWND_WINDOW_CLASS, &existing)) return true;
  WNDCLASSA wc{};
  wc.lpfnWndProc = VideoWndProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = MCIWND_WINDOW_CLASS;
  return RegisterClassA(&wc) != 0;
}

}  // namespace
}  // namespace platform

HWND MCIWndCreateA(HWND parent, HINSTANCE instance, DWORD style, LPCSTR file) {
  if (!platform::RegisterVideoClass()) return nullptr;
  if (parent) style |= WS_CHILD;
  HWND hwnd = CreateWindowExA(0, MCIWND_WINDOW_CLASS, "", style, 0, 0, 0, 0, parent, nullptr, instance, nullptr);
  if (!hwnd) return nullptr;
  // Sent, so the file is open or has failed before this returns. A failure still yields the
  // window, just with no movie.
  if (file && *file) SendMessageA(hwnd, MCIWNDM_OPEN, 0, reinterpret_cast<LPARAM>(file));
  return hwnd;
}
