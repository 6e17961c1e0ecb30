#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Darnovik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Signs copies of the Windows files with tools/sign and a throwaway self-signed certificate made here with
openssl, checks each signature with osslsigncode verify against that certificate, and that a copy signed with
another certificate fails that check; then plays the signed program under Wine.

Usage: check_signing.py SIGN WINDOW_FRAME.exe PROGRAM.exe [FILE...]
"""

import os
import shutil
import subprocess
import sys
import tempfile

from e2e_trial_wine import check_program
from xsession import fail
import wine

PASSWORD = "throwaway password"


def certificate(folder, name):
    """A self-signed code-signing certificate: (its PEM, a PKCS#12 file of it and its key)."""
    key, pem, p12 = (os.path.join(folder, name + suffix) for suffix in (".key", ".pem", ".p12"))
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + name,
                    "-addext", "extendedKeyUsage=codeSigning", "-keyout", key, "-out", pem],
                   check=True, capture_output=True)
    subprocess.run(["openssl", "pkcs12", "-export", "-inkey", key, "-in", pem, "-out", p12,
                    "-passout", "pass:" + PASSWORD], check=True)
    return pem, p12


def verify(path, pem):
    return subprocess.run(["osslsigncode", "verify", "-CAfile", pem, "-in", path], capture_output=True, text=True)


def main():
    sign, window_frame, program, *others = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="signing-") as folder:
        pem, p12 = certificate(folder, "Darnovik test")
        other_pem, _ = certificate(folder, "Somebody else")
        copies = []
        for path in [program] + others:
            copies.append(os.path.join(folder, os.path.basename(path)))
            shutil.copy(path, copies[-1])
        environment = dict(os.environ, DARNOVIK_SIGN_PKCS12=p12, DARNOVIK_SIGN_PASSWORD=PASSWORD)
        environment.pop("DARNOVIK_SIGN_TIMESTAMP", None)  # no network here
        for path in copies:
            if verify(path, pem).returncode == 0:
                fail("%s passes the check before it is signed" % path)
        subprocess.run([sign, *copies], env=environment, check=True)
        for path in copies:
            answer = verify(path, pem)
            if answer.returncode != 0 or "Signature verification: ok" not in answer.stdout:
                fail("the signature of %s does not verify:\n%s%s" % (path, answer.stdout, answer.stderr))
            if verify(path, other_pem).returncode == 0:
                fail("%s verifies against a certificate it was not signed with" % path)
            print("signed and verified:", os.path.basename(path))
        with tempfile.TemporaryDirectory(prefix="wine-") as scratch:
            prefix = os.path.join(scratch, "prefix")
            wine.make_prefix(prefix)
            check_program(window_frame, copies[0], prefix, 30.0)
        print("the signed program plays")


if __name__ == "__main__":
    main()
