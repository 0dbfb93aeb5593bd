# Game sources that compile on their own, outside the unity batches of their
# library (ZRN_UNITY): their file-local names (the anonymous namespace's
# helpers and constants, a control's Line or Impl) are the same as a
# neighbour's, or they include the system's socket headers, which clash
# with the game's own socket layer. A source joins its batch once its
# file-local names are its own (a screen keeps them in a namespace named
# after the file, see screens/README.md).
set(ZRN_CODE_ALONE
  platform/adpcm.cpp
  platform/avi.cpp
  platform/ctl_button.cpp
  platform/ctl_listbox.cpp
  platform/ctl_listview.cpp
  platform/ctl_richedit.cpp
  platform/ctl_static.cpp
  platform/dsound.cpp
  platform/message_trace.cpp
  platform/midi_synth.cpp
  platform/mmtimer.cpp
  platform/mutex.cpp
  platform/sock_posix.cpp
  platform/win_sock.cpp
  tools/forge/art/draw_appsiai.cpp
  tools/forge/art/draw_changetd.cpp
  tools/forge/art/draw_club_commands.cpp
  tools/forge/art/draw_datchg.cpp
  tools/forge/art/draw_hikiwake.cpp
  tools/forge/art/draw_jinzai.cpp
  tools/forge/art/draw_making.cpp
  tools/forge/art/draw_match_field.cpp
  tools/forge/art/draw_match_hud.cpp
  tools/forge/art/draw_match_pitching.cpp
  tools/forge/art/draw_match_stadiums.cpp
  tools/forge/art/draw_meeting.cpp
  tools/forge/art/draw_message.cpp
  tools/forge/art/draw_network.cpp
  tools/forge/art/draw_ob.cpp
  tools/forge/art/draw_portraits.cpp
  tools/forge/art/draw_record_news.cpp
  tools/forge/art/draw_rensyu.cpp
  tools/forge/art/draw_schedule.cpp
  tools/forge/art/draw_school.cpp
  tools/forge/art/draw_screens.cpp
  tools/forge/art/draw_season_frame.cpp
  tools/forge/art/draw_shared.cpp
  tools/forge/art/draw_shopping.cpp
  tools/forge/art/draw_substitution.cpp
  tools/forge/art/draw_takou.cpp
  tools/forge/art/draw_team_guide.cpp
  tools/forge/art/draw_tnmt.cpp
  tools/forge/art/draw_tournament.cpp
  tools/forge/art/draw_walk.cpp
  tools/forge/art/figure_rig.cpp
)
