// The program's start, piece by piece, so that the program entry and the
// tests run the same steps: a later start hands its file to the running
// program; the first start routes the requests it receives to the frame (or,
// while only the splash screen exists, keeps the files to open for it).
#pragma once

#include <string>
#include <vector>

namespace tessaro {

class TCrashRecovery;
class TSingleInstance;

// How long a later start waits for the running program's answers.
inline constexpr int HandOverAnswerMs = 2000;

// The steps of a later start, in order: the running program comes to the
// front; every argument from 1 on that names an existing file is appended
// to the hand-over file (all in one write; a name the file cannot hold is
// sent as an open request) and the running program is asked to take them at
// once.
// arguments are the program's arguments as the system passed them.
// Returns what the user must be told: the usual message for each name that
// is a folder, a broken link or a loop of links, and, when the running
// program did not answer in time, a German notice that the files open once
// it answers again; empty when there is nothing to tell.
std::string HandOverToRunningProgram(const std::string &socketPath, const std::vector<std::string> &arguments,
                                     int answerMs = HandOverAnswerMs);

// Sends every request the instance receives to the frame of the running
// program; while there is no frame yet, files to open wait for it.
void RouteShellRequests(TSingleInstance &instance);

// On SIGTERM, SIGINT or SIGHUP (logout) the first program writes the
// recovery copies of its modified pictures, removes its cache folder and
// its socket, and ends; the next start offers the pictures. Either may be
// null (a program without a socket keeps its hands off the shared folders).
void RescueOnExitSignals(TCrashRecovery *recovery, TSingleInstance *instance);

// What the user is told at start when no private folder for the cache can
// be had anywhere (the program then only shows pictures); empty otherwise.
std::string NoPrivateFolderNotice();

// Files an open request named before the frame could open them; taking
// them empties the list.
std::vector<std::string> TakePendingShellOpens();
void AddPendingShellOpen(const std::string &fileName);

} // namespace tessaro
