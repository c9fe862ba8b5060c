#!/usr/bin/env python3
# Writes net_cipher_vectors.txt: the request cipher computed apart from the client and the game server
# (Python's hashlib and the cryptography package): the key and IV of a request's seconds under the
# default key-position table, the form escaping of the text, and its AES-256-CBC ciphertext in Base64.
# One case per line, tab-separated: seconds, the text's UTF-8 bytes in hex, escaped text, key, IV, ciphertext
# (empty when the escaped text is blank, which enciphers to nothing).
import hashlib, base64, sys
from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

CODES = [5,12,27,3,18,30,9,21,1,14,25,7,32,16,11,28,2,19,23,6,31,10,26,15,4,29,13,20,8,24,17,22]
SPECIAL = set(b'@&;:<>=?"\'/\\!#%+$,{}|^[]`')

def escape(text):
    out = []
    for b in text.encode('utf-8'):
        if b == 0x20: out.append('+')
        elif b < 32 or b > 126 or b in SPECIAL: out.append('%%%02x' % b)
        else: out.append(chr(b))
    return ''.join(out)

def key_iv(t):
    md5 = hashlib.md5(str(t).encode()).hexdigest()
    return ''.join(md5[c-1] for c in CODES), md5[:16]

def encrypt(text, key, iv):
    p = padding.PKCS7(128).padder(); data = p.update(text.encode()) + p.finalize()
    e = Cipher(algorithms.AES(key.encode()), modes.CBC(iv.encode())).encryptor()
    return base64.b64encode(e.update(data) + e.finalize()).decode()

cases = [(1700000000, '{"a":1}'), (1766716800, ''), (1766716800, ' '), (42, '{"name":"玩家 1","note":"a+b=c & d/e?"}'),
         (1766716801, 'tab\there~*-_.()x'), (9999999999, '@&;:<>=?"\'/\\!#%+$,{}|^[]`')]
out = open(__file__.replace('.py', '.txt'), 'w', encoding='utf-8')
for t, plain in cases:
    key, iv = key_iv(t)
    esc = escape(plain)
    ct = encrypt(esc, key, iv) if esc.strip() else ''
    out.write(f"{t}\t{plain.encode().hex()}\t{esc}\t{key}\t{iv}\t{ct}\n")
