#!/usr/bin/python3
"""One Modbus TCP client at a steady rate: reads the seven discrete inputs RATE times a second
for SECONDS, one request in flight, and prints how many were answered."""
import socket
import struct
import sys
import time

port, rate, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
s = socket.create_connection(("127.0.0.1", port))
s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
start = time.monotonic()
answered = 0
while True:
    due = start + answered / rate
    now = time.monotonic()
    if now - start >= seconds:
        break
    if due > now:
        time.sleep(due - now)
    s.sendall(struct.pack(">HHHBBHH", answered & 0xFFFF, 0, 6, 1, 2, 0, 7))
    reply = b""
    while len(reply) < 10:
        reply += s.recv(10 - len(reply))
    answered += 1
s.close()
print(answered)
