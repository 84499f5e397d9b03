#!/usr/bin/python3
"""GRAFCET n°2 du portail coulissant, joué par un « automate » en Python sur la liaison Modbus TCP.

Lancer d'abord « portail --modbus », puis : tools/modbus_grafcet2.py [ADRESSE [PORT]]
Entrées TOR 0 à 6 : bp, boucle, copt, cpf, cpo, digic, telec ; sorties 0 à 2 : Ouvrir, Fermer, Avertir.
"""
import sys
import time

from pymodbus.client import ModbusTcpClient

# Les transitions dans l'ordre du programme : (étape, réceptivité, étape suivante).
TRANSITIONS = [
    (0, lambda e: e["bp"] or e["digic"] or e["telec"] or e["boucle"], 1),
    (1, lambda e: e["copt"] or e["cpo"], 2),
    (2, lambda e: not e["copt"] or e["cpo"], 3),
    (3, lambda e: e["cpf"], 0),
    (3, lambda e: e["copt"], 4),
    (4, lambda e: e["cpo"], 5),
    (4, lambda e: not e["copt"], 3),
    (5, lambda e: not e["copt"], 3),
]
ENTREES = ["bp", "boucle", "copt", "cpf", "cpo", "digic", "telec"]


def main():
    adresse = sys.argv[1] if len(sys.argv) > 1 else "127.0.0.1"
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 1502
    automate = ModbusTcpClient(adresse, port=port)
    if not automate.connect():
        sys.exit(f"Pas de liaison avec le portail sur {adresse}:{port}")
    etape = 0
    try:
        while True:
            lu = automate.read_discrete_inputs(0, len(ENTREES))
            if lu.isError():
                sys.exit(f"Lecture refusée : {lu}")
            e = dict(zip(ENTREES, lu.bits))
            # Un cycle : chaque transition est lue une fois, dans l'ordre ; l'étape peut en franchir plusieurs.
            for source, receptivite, cible in TRANSITIONS:
                if etape == source and receptivite(e):
                    etape = cible
                    print(f"étape {etape}", flush=True)
            ouvrir = etape in (1, 4)
            fermer = etape == 3
            automate.write_coils(0, [ouvrir, fermer, fermer])
            time.sleep(0.05)
    except KeyboardInterrupt:
        pass
    finally:
        automate.close()


if __name__ == "__main__":
    main()
