#!/usr/bin/python3
"""The editor as a screen reader hears it: the real program on a virtual X server, read through
AT-SPI (pyatspi over the accessibility bus) and driven by real key presses (xdotool).

    dbus-run-session -- /usr/bin/python3 screen_reader_test.py VATCRAFT MENU.cbr

MENU must have user groups. Checks, page by page:
  - the product picture is a tab stop reached by Tab, named for the picture it shows;
  - the version in the menu strip is in the tree;
  - in the group products grid each tick cell is named for its product and whether it is in the
    group, the column headers by what they hold, and Space on a row changes what the tick cell
    says and its checked state;
  - only the page in view is in the tree, and one control has the keyboard, after each page has
    been visited.
Exit status 0 when all holds, 1 with the failures listed."""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print('FAIL:', what)
    return condition


def wait_for(probe, seconds=10.0):
    """probe() until it gives something true, or None after seconds."""
    end = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except Exception:  # an object gone while it was read: read again
            found = None
        if found or time.monotonic() > end:
            return found
        time.sleep(0.1)


def descendants(node):
    stack = [node]
    while stack:
        item = stack.pop()
        if item is None:
            continue
        yield item
        stack.extend(item.getChildAtIndex(i) for i in reversed(range(item.childCount)))


def has(node, state):
    return node.getState().contains(state)


def named(root, role, name):
    return [n for n in descendants(root) if n.getRole() == role and n.name == name]


def focused(window):
    return [n for n in descendants(window) if has(n, pyatspi.STATE_FOCUSED)]


def shown_names(window, role):
    return [n.name for n in descendants(window) if n.getRole() == role and has(n, pyatspi.STATE_SHOWING)]


class Editor:
    def __init__(self, program, menu):
        # Xvfb takes a display number no other server has and writes it to the pipe.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-screen', '0', '1280x1024x24',
                                      '-nolisten', 'tcp'], pass_fds=(write_end,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            display = numbers.readline().strip()
        if not display:
            sys.exit('screen_reader_test: Xvfb did not start')
        self.env = dict(os.environ, DISPLAY=':' + display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
        self.env.pop('QT_QPA_PLATFORM', None)
        # The accessibility bus is started on demand; the editor looks for it only as it starts.
        pyatspi.Registry.getDesktop(0)
        self.app = subprocess.Popen([program, menu], cwd=tempfile.mkdtemp(prefix='screen-reader-'), env=self.env)
        self.root = wait_for(self.find_application, 20)
        if not self.root:
            self.close()
            sys.exit('screen_reader_test: the editor never appeared on the accessibility bus')

    def find_application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == 'Vatcraft' and app.childCount:
                return app
        return None

    def window(self):
        return next(w for w in (self.root.getChildAtIndex(i) for i in range(self.root.childCount))
                    if w is not None and w.getRole() == pyatspi.ROLE_FILLER and w.name.startswith('RL ZR7100 Vatcraft'))

    def key(self, *keys):
        """Keys pressed in the editor's window, which is given the keyboard first (there is no window
        manager to give it)."""
        wid = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(self.app.pid)], env=self.env,
                             capture_output=True, text=True, timeout=20).stdout.split()
        subprocess.run(['xdotool', 'windowfocus', '--sync', wid[-1], *(['key', '--delay', '60', *keys] if keys else [])],
                       env=self.env, timeout=20, check=True)
        time.sleep(0.3)

    def close(self):
        for process in (self.app, self.xvfb):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()


def one_focus(editor, where):
    """The object with the keyboard. Qt says "focused" of one control and, as for any Qt program, of
    the current cell of every list in view besides (a list with the keyboard is heard by that cell)
    and of the inner part of a text box with the keyboard. A cell of a list out of view saying it is
    a fault."""
    window = editor.window()

    def inside(node, others):
        parent = node.parent
        while parent is not None and parent != window:
            if parent in others:
                return True
            parent = parent.parent
        return False

    def held():
        now = focused(window)
        widgets = [n for n in now if n.getRole() != pyatspi.ROLE_TABLE_CELL and not inside(n, now)]
        cells = [n for n in now if n.getRole() == pyatspi.ROLE_TABLE_CELL]
        return widgets, cells

    widgets, cells = wait_for(lambda: len(held()[0]) == 1 and held(), 3) or held()
    check(len(widgets) == 1, f'{where}: {len(widgets)} controls say "focused": {[(n.getRoleName(), n.name) for n in widgets]}')
    for cell in cells:
        check(has(cell, pyatspi.STATE_SHOWING) and has(cell.parent, pyatspi.STATE_SHOWING),
              f'{where}: the cell {cell.name!r} of {cell.parent.name!r} says "focused" out of view')
    if len(widgets) != 1:
        return None
    if widgets[0].getRole() == pyatspi.ROLE_TABLE:
        return next((c for c in cells if c.parent == widgets[0]), widgets[0])
    return widgets[0]


def tab_to(editor, wanted, where, most=40):
    """Tab until the focused object is wanted(); the object, or None."""
    for _ in range(most):
        now = one_focus(editor, where)
        if now is not None and wanted(now):
            return now
        editor.key('Tab')
    return None


def follow(editor, link_name):
    link = [n for n in named(editor.window(), pyatspi.ROLE_LINK, link_name) if has(n, pyatspi.STATE_SHOWING)]
    if check(len(link) == 1, f'the link {link_name!r} is in view, once'):
        action = link[0].queryAction()
        action.doAction(next(i for i in range(action.nActions) if action.getName(i) == 'Press'))
        time.sleep(0.5)


def main(program, menu):
    editor = Editor(program, menu)
    try:
        # A message the menu opens with (a picture index the menu has no picture for) is answered.
        for alert in [n for n in descendants(editor.root) if n.getRole() == pyatspi.ROLE_ALERT]:
            named(alert, pyatspi.ROLE_PUSH_BUTTON, 'OK')[0].queryAction().doAction(0)
        wait_for(lambda: not any(n.getRole() == pyatspi.ROLE_ALERT for n in descendants(editor.root)), 5)
        window = editor.window()
        editor.key()

        # The product page. The picture: a tab stop, named for what it shows.
        picture = tab_to(editor, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                         n.name.startswith('Product Image: '), 'product page')
        if check(picture is not None, 'Tab reaches the product picture'):
            check(picture.name == 'Product Image: the blank picture' or
                  picture.name.removeprefix('Product Image: picture ').isdigit(),
                  f'the product picture is named for its picture: {picture.name!r}')
        versions = [n for n in (window.getChildAtIndex(i) for i in range(window.childCount))
                    if n is not None and n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith('Version ')]
        check(len(versions) == 1 and has(versions[0], pyatspi.STATE_SHOWING),
              'the version in the menu strip is in the tree, a child of the window')
        check('Menu products' in shown_names(window, pyatspi.ROLE_TABLE), 'the product list is in view')

        # The groups page: what the tick cells say, and what Space on a row does to it.
        follow(editor, 'Menu Groups')
        check(wait_for(lambda: 'Group products' in shown_names(window, pyatspi.ROLE_TABLE), 5),
              'the group products grid is in view')
        check('Menu products' not in shown_names(window, pyatspi.ROLE_TABLE),
              'the product page is out of the tree while the groups page is in view')
        grid = named(window, pyatspi.ROLE_TABLE, 'Group products')[0]
        headers = [n.name for n in descendants(grid) if n.getRole() == pyatspi.ROLE_TABLE_COLUMN_HEADER]
        check(headers == ['Number', 'In the group', 'Product'], f'the grid\'s column headers: {headers}')
        ticks = [n for n in descendants(grid) if n.getRole() == pyatspi.ROLE_TABLE_CELL and
                 n.name.endswith((': in the group', ': not in the group'))]
        check(len(ticks) == 40, f'each of the 40 rows has a tick cell that says whether it is in the group ({len(ticks)})')
        check(all(has(t, pyatspi.STATE_FOCUSABLE) and has(t, pyatspi.STATE_SELECTABLE) for t in ticks),
              'the tick cells can have the keyboard')
        check(all(has(t, pyatspi.STATE_CHECKED) == t.name.endswith(': in the group') for t in ticks),
              'a tick cell is checked exactly when it says "in the group"')
        one_focus(editor, 'groups page')

        row = tab_to(editor, lambda n: n.getRole() == pyatspi.ROLE_TABLE_CELL and
                     n.parent.name == 'Group products', 'groups page')
        if check(row is not None, 'Tab reaches the group products grid'):
            table = grid.queryTable()
            at = table.getRowAtIndex(row.getIndexInParent())
            before = table.getAccessibleAt(at, 1).name
            editor.key('space')
            after = wait_for(lambda: table.getAccessibleAt(at, 1).name != before and table.getAccessibleAt(at, 1), 5)
            if check(after is not None and ': ' in before, f'Space on the row changes what its tick cell says ({before!r})'):
                product, was = before.rsplit(': ', 1)
                ticked = was == 'not in the group'
                check(after.name == product + (': in the group' if ticked else ': not in the group'),
                      f'after Space the tick cell says {after.name!r}')
                check(has(after, pyatspi.STATE_CHECKED) == ticked, 'after Space its checked state follows')
            one_focus(editor, 'groups page after Space')

        # The lanes page: the groups page out of the tree, one focus.
        follow(editor, 'Lane Products')
        check(wait_for(lambda: 'Group products' not in shown_names(window, pyatspi.ROLE_TABLE), 5),
              'the groups page is out of the tree while the lanes page is in view')
        check(not [n for n in descendants(window) if n.getRole() == pyatspi.ROLE_TABLE_CELL and
                   has(n, pyatspi.STATE_SHOWING)], 'no cell of a page out of view says "showing"')
        one_focus(editor, 'lanes page')
    finally:
        editor.close()
    if failures:
        print(f'screen_reader_test: {len(failures)} failed')
        return 1
    print('screen_reader_test: all held')
    return 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
