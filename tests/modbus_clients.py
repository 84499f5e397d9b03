#!/usr/bin/python3
"""The test clients of the Modbus link: a well-behaved controller's steps, and hostile traffic."""
import os
import socket
import struct
import sys
import time

from pymodbus.client import ModbusTcpClient

HOST = "127.0.0.1"


def check(condition, what):
    if not condition:
        sys.exit(f"FAILED: {what}")


def steps(port):
    """Reads the start, opens the gate, commands both ways while closing, then leaves."""
    client = ModbusTcpClient(HOST, port=port)
    check(client.connect(), "connect")
    inputs = client.read_discrete_inputs(0, 7, slave=1)
    check(not inputs.isError(), f"read inputs: {inputs}")
    check(inputs.bits[:7] == [False, False, False, True, False, False, False], f"start inputs {inputs.bits[:7]}")
    check(client.read_input_registers(0, 1).registers == [0], "closed gate register")
    client.write_coil(0, True)
    deadline = time.time() + 30
    while time.time() < deadline and not client.read_discrete_inputs(4, 1).bits[0]:
        time.sleep(0.05)
    check(client.read_discrete_inputs(4, 1).bits[0], "cpo reached 1")
    check(client.read_input_registers(0, 1).registers == [1000], "open gate register")
    print("open", flush=True)
    client.write_coils(0, [False, True, False])
    time.sleep(0.3)
    client.write_coils(0, [True, True, False])
    first = client.read_input_registers(0, 1).registers[0]
    time.sleep(0.3)
    second = client.read_input_registers(0, 1).registers[0]
    check(0 < first < 1000 and first == second, f"motor stopped midway: {first}, {second}")
    print("both", flush=True)
    # Still there while the program looks, then gone.
    for _ in range(20):
        client.read_coils(0, 3)
        time.sleep(0.05)
    client.close()
    print("left", flush=True)


def hostile(port):
    """Malformed and hostile traffic; a well-formed request must still be answered at the end."""
    def connect():
        return socket.create_connection((HOST, port), timeout=5)

    # Random bytes, a truncated header, a length of 65,535 with nothing after it.
    for payload in (os.urandom(4096), b"\x00\x01\x00", struct.pack(">HHHB", 1, 0, 65535, 1) + b"\x03\x00"):
        s = connect()
        s.sendall(payload)
        s.close()
    # A frame announcing 65,535 bytes that come in full: one request the server refuses or drops.
    s = connect()
    s.sendall(struct.pack(">HHHB", 2, 0, 65535, 1) + b"\x01" + os.urandom(65533))
    s.close()
    # Ten connections held open, once the server has seen the others go: the first eight are kept,
    # the ninth and tenth closed.
    time.sleep(1)
    held = [connect() for _ in range(10)]
    time.sleep(0.5)
    closed = 0
    for s in held:
        s.settimeout(0.2)
        try:
            closed += s.recv(1) == b""
        except ConnectionResetError:
            closed += 1
        except socket.timeout:
            pass
    check(closed == 2, f"connections refused: {closed}")
    for s in held:
        s.close()
    # A client that sends requests and never reads its answers is closed before they pile up.
    s = connect()
    request = struct.pack(">HHHBBHH", 3, 0, 6, 1, 2, 0, 7)
    sent = 0
    try:
        for _ in range(200000):
            s.sendall(request * 64)
            sent += 64
    except (BrokenPipeError, ConnectionResetError, socket.timeout):
        pass
    check(sent < 200000 * 64, "the never-reading client was closed")
    s.close()
    print(f"sent {sent} requests before being closed", flush=True)
    # And the server still answers.
    client = ModbusTcpClient(HOST, port=port)
    check(client.connect(), "connect after")
    check(client.read_discrete_inputs(0, 7).bits[3], "cpf read after")
    client.close()
    print("answered", flush=True)


if __name__ == "__main__":
    {"steps": steps, "hostile": hostile}[sys.argv[1]](int(sys.argv[2]))
