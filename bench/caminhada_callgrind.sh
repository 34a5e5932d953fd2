#!/bin/bash
# Instructions of the stock ledger's walk against the plain rewrite of the
# same rows, counted by valgrind --tool=callgrind (a count that does not move
# with the machine's load, unlike the CPU pairs of bench_mvgeral and
# bench_cancela_fatur). A small database is made with isql-fb from the base
# layout's own files (domains, MVGERAL, COMPPROD, the ledger's routines and
# triggers), filled with a month of 30 products (2,000 movements a day,
# 60,000 rows, as bench_mvgeral loads it) and copied to MVGERAL_PURO, a
# table of the same layout and indexes without triggers. Then, each on a
# fresh copy of that database and each ending in a commit:
#   saida   - an exit of 30 items, one per product, on the month's first day,
#             in a transaction whose walks are put off (MVGERAL_ADIA) and
#             then run by PREPROCESSA_MVGERAL_PENDENTES, as the exit screen
#             writes it;
#   puro    - the same 30 rows inserted into MVGERAL_PURO and the stock of
#             every later row of their products moved by one plain UPDATE
#             per product;
#   vazio   - a connection that only reads one row (the start-up of isql and
#             the engine, taken off both).
# It prints each count and the ratio (saida - vazio) / (puro - vazio).
#
#   bench/caminhada_callgrind.sh [PASTA]
#
# PASTA (default: a temporary folder) keeps the databases and scripts.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
base="$raiz/schema/base"
pasta=${1:-$(mktemp -d)}
mkdir -p "$pasta"
banco="$pasta/modelo.fdb"
rm -f "$banco"

{
    echo "SET SQL DIALECT 3;"
    echo "CREATE DATABASE '$banco' PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8;"
    cat "$base/domains.sql"; echo
    for f in EXC_NAO_ENCONTROU_MVGERAL EXC_SALDO_COMPPROD_CONCORRENTE; do cat "$base/$f.sql"; echo ";"; done
    for f in TABLE_MVGERAL TABLE_MVGERAL_PENDENTE TABLE_COMPPROD; do cat "$base/$f.sql"; echo; done
    # PGRAVA_MVGERAL reads the product's linked product.
    echo "CREATE TABLE PRODUTO (CODPROD CHAR(6) NOT NULL PRIMARY KEY, CODPRODBAIXA CHAR(6));"
    echo "COMMIT;"
    echo "SET TERM ^ ;"
    for f in FUNC_FMEDIO_MVGERAL PROC_PACUMULA_COMPPROD PROC_PREPROCESSA_MVGERAL PROC_PREPROCESSA_MVGERAL_ADIA \
             PROC_PREPROCESSA_MVGERAL_PENDENTES PROC_PGRAVA_MVGERAL TRIG_MVGERAL_BI0 TRIG_MVGERAL_AI0 \
             TRIG_MVGERAL_AU0 TRIG_MVGERAL_AD0; do
        cat "$base/$f.sql"; echo "^"
    done
    echo "SET TERM ; ^"
    echo "COMMIT;"
    # The month, in date order: product n % 30, sale n / 30 of bench_mvgeral's
    # pattern (an entry with its cost every 50th).
    cat <<SQL
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE D INTEGER = 0; DECLARE J INTEGER; DECLARE N INTEGER; DECLARE I INTEGER; DECLARE DIA DATE;
BEGIN
  WHILE (D < 30) DO BEGIN
    DIA = DATEADD(D DAY TO DATE '2026-03-01');
    J = 0;
    WHILE (J < 2000) DO BEGIN
      N = D * 2000 + J; I = N / 30;
      IF (MOD(I, 50) = 0) THEN
        INSERT INTO MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO,
                             TIPOMOV, QUANTIDADE, PRECOCUSTO, PRECOVENDA, PRECOENTRADA, TURNO, SEQUENCIA)
        VALUES ('01', 'F', '0000000001', 'NF' || :I, LPAD(900001 + MOD(:N, 30), 6, '0'), '0000', :DIA, '01', 500,
                5.0 + MOD(:I / 50, 7) * 0.1, 0, 0, NULL, 0);
      ELSE
        INSERT INTO MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO,
                             TIPOMOV, QUANTIDADE, PRECOCUSTO, PRECOVENDA, PRECOENTRADA, TURNO, SEQUENCIA)
        VALUES ('01', 'C', '0000000002', 'V' || :I, LPAD(900001 + MOD(:N, 30), 6, '0'), '0000', :DIA, '55',
                1 + MOD(:I, 40), 0, 0, 0, NULL, 0);
      J = J + 1;
    END
    D = D + 1;
  END
END^
SET TERM ; ^
COMMIT;
CREATE TABLE MVGERAL_PURO (CODEMPRESA CHAR2, TIPOAGENTE CHAR1, CODIGOAGENTE CHAR10, DOCUMENTO CHAR10,
  CODPROD CHAR6, CODGRADE CHAR4, DT_MOVIMENTO DATA NOT NULL, TIPOMOV CHAR2, ESTOQANT NUMERICO,
  PRECMEDANT NUMERICO, QUANTIDADE NUMERICO, PRECOCUSTO NUMERICO, PRECOMEDIO NUMERICO, PRECOVENDA NUMERICO,
  PRECOENTRADA NUMERICO, NUMORD VARCHAR12, TURNO VARCHAR4, SEQUENCIA INTEIRO,
  CONSTRAINT PK_MVGERAL_PURO PRIMARY KEY (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE,
  DT_MOVIMENTO, TIPOMOV));
CREATE INDEX MVGERAL_PURO_IDX1 ON MVGERAL_PURO (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, SEQUENCIA);
CREATE INDEX MVGERAL_PURO_IDX2 ON MVGERAL_PURO (DT_MOVIMENTO);
CREATE DESCENDING INDEX MVGERAL_PURO_IDX3 ON MVGERAL_PURO (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, SEQUENCIA);
CREATE INDEX MVGERAL_PURO_DOC ON MVGERAL_PURO (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, TIPOMOV);
CREATE INDEX MVGERAL_PURO_CODGRADE ON MVGERAL_PURO (CODGRADE);
CREATE INDEX MVGERAL_PURO_PRODUTO ON MVGERAL_PURO (CODPROD, CODEMPRESA, CODGRADE);
COMMIT;
INSERT INTO MVGERAL_PURO SELECT * FROM MVGERAL;
COMMIT;
SELECT COUNT(*) FROM MVGERAL_PURO;
SQL
} > "$pasta/cria.sql"
isql-fb -q -user SYSDBA -i "$pasta/cria.sql" > "$pasta/cria.log" 2>&1
if grep -q -i 'failed\|error' "$pasta/cria.log"; then
    cat "$pasta/cria.log" >&2
    exit 1
fi

cat > "$pasta/saida.sql" <<'SQL'
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE P INTEGER = 0; DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'MVGERAL_ADIA', 'S');
  WHILE (P < 30) DO BEGIN
    INSERT INTO MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOMOV,
                         QUANTIDADE, PRECOCUSTO, PRECOVENDA, PRECOENTRADA, TURNO, SEQUENCIA)
    VALUES ('01', 'A', '0000000000', 'SAIDA30', LPAD(900001 + :P, 6, '0'), '0000', '2026-03-01', '51',
            2 + MOD(:P, 5), 0, 0, 0, NULL, 0);
    P = P + 1;
  END
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'MVGERAL_ADIA', NULL);
  EXECUTE PROCEDURE PREPROCESSA_MVGERAL_PENDENTES;
END^
SET TERM ; ^
COMMIT;
SQL
cat > "$pasta/puro.sql" <<'SQL'
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE P INTEGER = 0;
BEGIN
  WHILE (P < 30) DO BEGIN
    INSERT INTO MVGERAL_PURO (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO,
                              TIPOMOV, QUANTIDADE, ESTOQANT, SEQUENCIA)
    VALUES ('01', 'A', '0000000000', 'SAIDA30', LPAD(900001 + :P, 6, '0'), '0000', '2026-03-01', '51',
            2 + MOD(:P, 5), 0, 999);
    UPDATE MVGERAL_PURO SET ESTOQANT = ESTOQANT - (2 + MOD(:P, 5))
     WHERE CODEMPRESA = '01' AND CODPROD = LPAD(900001 + :P, 6, '0') AND CODGRADE = '0000'
       AND DT_MOVIMENTO > '2026-03-01'
      PLAN (MVGERAL_PURO INDEX (MVGERAL_PURO_IDX1));
    P = P + 1;
  END
END^
SET TERM ; ^
COMMIT;
SQL
cat > "$pasta/vazio.sql" <<'SQL'
SELECT COUNT(*) FROM RDB$DATABASE;
COMMIT;
SQL

conta() {
    cp "$banco" "$pasta/medida.fdb"
    { echo "CONNECT '$pasta/medida.fdb' USER SYSDBA;"; cat "$pasta/$1.sql"; } > "$pasta/$1-medida.sql"
    valgrind --tool=callgrind --callgrind-out-file="$pasta/$1.cg" isql-fb -q -i "$pasta/$1-medida.sql" \
        2>&1 >"$pasta/$1.log" | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
    if grep -q -i 'failed\|error' "$pasta/$1.log"; then
        cat "$pasta/$1.log" >&2
        exit 1
    fi
}
vazio=$(conta vazio)
saida=$(conta saida)
puro=$(conta puro)
python3 - "$vazio" "$saida" "$puro" <<'PY'
import sys
vazio, saida, puro = (int(x) for x in sys.argv[1:])
print("instruções: saída de 30 itens no 1o dia %.3f G, UPDATE simples %.3f G, vazio %.3f G" % (saida / 1e9, puro / 1e9, vazio / 1e9))
print("razão (saída - vazio) / (puro - vazio): %.3fx" % ((saida - vazio) / (puro - vazio)))
PY
