-- Cash withdrawals of the fiscal front-end; the update steps add the
-- operator and the fiscal-printer columns.
CREATE TABLE SANGRIA (
    CODEMPRESA CHAR2 NOT NULL,
    CONTROLE INTEIRO NOT NULL,
    DATASANGRIA DATA,
    VALOR NUMERICO,
    QLIBEROU VARCHAR10,
    CONSTRAINT PK_SANGRIA PRIMARY KEY (CODEMPRESA, CONTROLE)
);
