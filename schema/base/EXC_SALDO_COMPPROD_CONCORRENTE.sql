CREATE EXCEPTION SALDO_COMPPROD_CONCORRENTE 'Exceção MvGeral02: outro terminal criou ao mesmo tempo o saldo deste produto (COMPPROD). Grave novamente.';
