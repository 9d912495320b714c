"""What the attack scripts share: the driver of the program and a fresh home for it."""
import os
import sys
import tempfile


def driver(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    return argv[1] if len(argv) > 1 else os.path.join(here, '..', 'build', 'bench', 'bin', 'session_driver')


def fresh_home(prefix):
    """A home of its own, with the environment that points the program at it."""
    home = tempfile.mkdtemp(prefix=prefix)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + '/cfg', XDG_DATA_HOME=home + '/data',
               XDG_RUNTIME_DIR=home + '/run', QT_QPA_PLATFORM='offscreen')
    os.makedirs(home + '/run', mode=0o700)
    return home, env
