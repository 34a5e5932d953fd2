BEGIN
  /* Every collection expense takes the next number, whatever it carries. */
  NEW.ID = GEN_ID(G_DESPESASDECOBRANCA, 1);
END
