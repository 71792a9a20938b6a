"""A screen reader's ear on the AT-SPI bus: writes each notification the game shows, one a line,
after a first line once it listens."""
import sys

import pyatspi


def heard(event):
    if event.detail1 and event.source.getRoleName() == "notification":
        # The game renames its one notification with no event of the change: a name kept from
        # before would be the sentence before.
        event.source.clear_cache()
        print(event.source.name, flush=True)


pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")
print("listening", flush=True)
pyatspi.Registry.start()
