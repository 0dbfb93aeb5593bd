// The own member record and the own team of an internet match.
#pragma once

#include <cstdint>

#include "data/records.h"
#include "net/wire/records.h"

// The team data buffers of an internet match: the own team sent to the
// peer, and the peer's team as it arrived.
extern PeerTeamData PeerSendTeam;
extern PeerTeamData PeerReceiveTeam;

// Fills a member record from the own school, director and system record:
// zero first, then the names, the school values, the version, the team
// grades and the portrait. The colours, address, port and send stamps are
// left to the mode's driver and socket layer.
void Net_FillUserRecord(NetUserRecord& out, const SchoolRecord& school, const DirectorRecord& director,
                        const SystemRecord& system);

// At the start of the network mode: the own record (NetCtx.own.user) from
// the game in play, the internet record book behind it, the handshake byte
// and the exchange step cleared.
void Net_PrepareUserRecord();

// The own school, director, six managers and fifty players into the send
// buffer (the seed field is left as it is).
void Net_CopyOwnTeam();

// From the data select screen's internet-match mode: the program instance
// and the NetLoop window into the context, the own team into the send
// buffer, and the client side assumed until the link decides. Returns 0.
int Net_InitPeerMatch();

// The port this machine listens on for a peer: 9100 plus the last octet of
// its IPv4 address (network byte order) modulo 100.
int Net_ListenPort(std::uint32_t address);
