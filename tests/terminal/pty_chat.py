#!/usr/bin/env python3
"""drmlik-chat on a real terminal (a pseudo-terminal): a new user's first session with the
questionnaire, answers piped in while the output is a terminal, and two sessions at once that
both keep their sentences in the shared history.

Usage: pty_chat.py APP_DIR
"""
import os
import pty
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile

APP = os.path.abspath(sys.argv[1])
WAIT = 60  # seconds an expected text may take on a loaded machine before the test gives up
failures = []


def check(name, condition, detail=""):
    print(("ok   " if condition else "FAIL ") + name)
    if not condition:
        failures.append(name)
        if detail:
            print(detail)


class Session:
    """drmlik-chat with its standard streams on a terminal (stdin optionally a pipe)."""

    def __init__(self, home, args=(), stdin_bytes=None):
        self.master, slave = pty.openpty()
        env = {"HOME": home, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "TERM": "xterm"}
        stdin = subprocess.PIPE if stdin_bytes is not None else slave
        self.process = subprocess.Popen([CHAT, "--dry-run", "--seed", "1", "--now", "2026-12-24 07:30:00", *args],
                                        stdin=stdin, stdout=slave, stderr=slave, env=env,
                                        start_new_session=True)
        os.close(slave)
        if stdin_bytes is not None:
            self.process.stdin.write(stdin_bytes)
            self.process.stdin.close()
        self.output = b""

    def expect(self, text):
        """Reads until `text` has appeared; false when the program ended or stalled first."""
        wanted = text.encode()
        while wanted not in self.output:
            ready, _, _ = select.select([self.master], [], [], WAIT)
            if not ready:
                return False
            try:
                chunk = os.read(self.master, 4096)
            except OSError:  # the program ended and closed the terminal
                return False
            if not chunk:
                return False
            self.output += chunk
        return True

    def type(self, line):
        os.write(self.master, line.encode() + b"\r")

    def finish(self):
        """Ends the input (Ctrl-D at the start of a line, the prompt shown) and returns the exit status."""
        os.write(self.master, b"\x04")
        return self.close()

    def close(self):
        while self.expect("\0never\0"):
            pass
        try:
            status = self.process.wait(WAIT)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            status = self.process.wait()
        os.close(self.master)
        return status

    def text(self):
        return self.output.decode("utf-8", "replace")


def loading_line_ended(text, before):
    """The loading text's last line ends before `before` is shown."""
    lines = text.replace("\r\n", "\n").split("\n")
    glued = [line for line in lines if "Celkem načteno" in line and before in line]
    return "Celkem načteno" in text and not glued


def mode(path):
    return stat.S_IMODE(os.stat(path).st_mode)


# An installed copy, so that the user's files go to the user's own folders.
root = tempfile.mkdtemp()
os.makedirs(os.path.join(root, "usr/bin"))
os.makedirs(os.path.join(root, "usr/share"))
os.symlink(APP, os.path.join(root, "usr/share/drmlik"))
CHAT = os.path.join(root, "usr/bin/drmlik-chat")
shutil.copy2(os.path.join(APP, "drmlik-chat"), CHAT)
home = os.path.join(root, "home")
os.mkdir(home)
try:
    own = os.path.join(home, ".local/share/Drmlik/Drmlik")
    settings = os.path.join(home, ".config/Drmlik/Drmlik.conf")

    # A new user on a terminal: the questionnaire in the terminal, on a line of its own. The
    # proposed form of a name typed with an escape sequence shows the sequence harmlessly.
    s = Session(home)
    check("questionnaire asked", s.expect("Křestní jméno nebo přezdívka  :"), s.text())
    check("loading line ends before the questionnaire", loading_line_ended(s.text(), "Nová verze"), repr(s.text()))
    s.type("Pe\x1b]0;x\x07tr")
    check("birth date asked", s.expect("Datum Narození  :"), s.text())
    s.type("")
    check("vocative proposed", s.expect("(5. p tvého jména) :"), s.text())
    after_name = s.output[s.output.index("Datum Narození".encode()):]
    check("no escape sequence from the proposal", b"\x1b]0;" not in after_name and b"\x07" not in after_name,
          repr(after_name))
    s.type("Petře")
    for question in ("Pohlaví (Muž/Žena) :", "jak se mám jmenovat", "jak mě budeš oslovovat :"):
        check("asked: " + question, s.expect(question), s.text())
        s.type("")
    check("shortcut offered", s.expect("(ano/ne)"), s.text())
    s.type("ne")
    check("prompt with the user's name", s.expect("tr : "), s.text())
    s.output = b""
    s.type("Kolik je hodin?")
    # The next prompt, too: input typed before the line editor takes the terminal may be dropped.
    check("answered", s.expect("7:30") and s.expect("tr : "), s.text())
    s.type("konec")
    check("questionnaire session ends with 0", s.close() == 0, s.text())
    for folder in (own, os.path.dirname(settings), os.path.join(home, ".local"), os.path.join(home, ".config")):
        check("folder 0700: " + folder[len(home):], mode(folder) == 0o700, oct(mode(folder)))
    for path in (settings, os.path.join(own, "doplnky.dbf"), os.path.join(own, "databaze/programy.dbf"),
                 os.path.join(own, "historie-terminalu")):
        check("file 0600: " + path[len(home):], os.path.exists(path) and mode(path) == 0o600,
              oct(mode(path)) if os.path.exists(path) else "missing")

    # Answers piped in while the output is a terminal: each answer on a line of its own.
    s = Session(home, stdin_bytes="Kolik je hodin?\n".encode())
    status = s.close()
    check("piped session exits 0", status == 0, s.text())
    lines = s.text().replace("\r\n", "\n").split("\n")
    check("piped answer not glued to the loading line",
          loading_line_ended(s.text(), "7:30") and any("7:30" in line for line in lines), repr(s.text()))

    # Two sessions at once: each sentence is saved into the history as it is typed, and neither
    # session's save drops what the other one saved meanwhile.
    a, b = Session(home), Session(home)
    check("first session ready", a.expect("tr : "), a.text())
    check("second session ready", b.expect("tr : "), b.text())
    for session, sentence in ((a, "prvni veta"), (b, "druha veta"), (a, "treti veta")):
        session.output = b""
        session.type(sentence)
        check("answered: " + sentence, session.expect("tr : "), session.text())
    check("both sessions exit 0", a.finish() == 0 and b.finish() == 0)
    with open(os.path.join(own, "historie-terminalu"), encoding="utf-8") as history:
        kept = history.read().splitlines()
    check("history keeps both sessions' sentences",
          all(sentence in kept for sentence in ("Kolik je hodin?", "prvni veta", "druha veta", "treti veta")),
          repr(kept))
finally:
    shutil.rmtree(root, ignore_errors=True)

sys.exit(1 if failures else 0)
